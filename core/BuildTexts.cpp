/*
 * Gathers the build's text macros into one BuildTexts, made on the first call and shared by
 * reference from then on.
 */
#include "core/BuildTexts.h"

#include "BuildTextValues.h"

namespace zentrova {

const BuildTexts& BuildTexts::Configured() {
    static const BuildTexts texts{
        ZENTROVA_PAYEE_NAME,
        {ZENTROVA_PAYEE_ADDRESS_LINE1, ZENTROVA_PAYEE_ADDRESS_LINE2, ZENTROVA_PAYEE_ADDRESS_LINE3},
        ZENTROVA_SERVICE_WEB_ADDRESS,
        ZENTROVA_COPYRIGHT_NOTICE,
    };
    return texts;
}

}  // namespace zentrova

/*
 * Assembles an Edition from the build's macros, as a new value on each call.
 */
#include "core/Edition.h"

#include "BuildTextValues.h"

namespace zentrova {

Edition Edition::Configured() {
    // Both parts are filled by position, so the values must follow the field order of EditionTexts
    // and EditionPrices.
    return Edition{
        EditionTexts{
            ZENTROVA_PAYEE_NAME,
            {ZENTROVA_PAYEE_ADDRESS_LINE1, ZENTROVA_PAYEE_ADDRESS_LINE2,
             ZENTROVA_PAYEE_ADDRESS_LINE3},
            ZENTROVA_SERVICE_WEB_ADDRESS,
            ZENTROVA_COPYRIGHT_NOTICE,
        },
        EditionPrices{
            ZENTROVA_UNIT_PRICE_CENTS,
            ZENTROVA_SOURCE_CODE_PRICE_CENTS,
            ZENTROVA_SALES_TAX_PERCENT_HUNDREDTHS,
        },
    };
}

}  // namespace zentrova

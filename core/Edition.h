#pragma once

#include "core/EditionPrices.h"
#include "core/EditionTexts.h"

namespace zentrova {

// One author's edition of the order form: its texts and its prices. The program is given it
// once, when it is put together, and hands it to the windows, the totals and the printed form.
struct Edition {
    EditionTexts Texts;
    EditionPrices Prices;

    // The edition this build was configured with (the README's build options). Only the
    // composition root asks for it.
    static Edition Configured();

    bool operator==(const Edition&) const = default;
};

}  // namespace zentrova

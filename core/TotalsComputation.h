#pragma once

#include <cstdint>
#include <string_view>

#include "core/EditionPrices.h"
#include "core/OrderTotals.h"
#include "core/TotalsDialogue.h"

namespace zentrova {

enum class TotalsOutcome : std::uint8_t {
    Computed,
    // The copies number (or an amount made from it) lies beyond single precision. Nothing was
    // asked and no label was written; the caller tells the buyer.
    CopiesOutOfRange,
};

struct TotalsResult {
    TotalsOutcome outcome = TotalsOutcome::Computed;
    OrderTotals totals;  // all empty when out of range
};

// Price, New York tax, source-code charge and total for a copies text, in that order: each
// label is written through the dialogue as soon as its value is known, the New York question
// is asked after the price and the source-code question after the tax. The total adds the tax
// as read back from its label's text.
TotalsResult ComputeTotals(std::string_view copiesText, TotalsDialogue& dialogue,
                           const EditionPrices& prices);

// The same with both answers given up front.
TotalsResult ComputeTotals(std::string_view copiesText, bool livesInNewYork, bool buysSourceCode,
                           const EditionPrices& prices);

}  // namespace zentrova

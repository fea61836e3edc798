#pragma once

#include <string>
#include <vector>

#include "core/Edition.h"
#include "core/OrderTotals.h"

namespace zentrova::testing {

// The editions the tests run with, written out by hand rather than taken from the build.
//
// The free edition: the defaults of the build options as the README lists them, nothing per
// copy, $25 for the source code, 8.00% New York tax.
const Edition& FreeEdition();
// An author's priced edition: $19.95 a copy, $7.50 for the source code, 6.25% tax, with a long
// payee name and texts of its own.
const Edition& PricedEdition();

// What the window and the printed form say of an edition's prices, worked out by hand.
struct HandWorkedPrices {
    // The quantity line of the form after the copies: " copies at $0.00 (U.S.) per copy ------ ".
    std::string perCopyText;
    // The tax line of the form up to its amount, which begins in column 62.
    std::string taxLineBeforeAmount;
    // The end of the source-code offer beside the form ("...today at only $25").
    std::string sourceCodeOfferPrice;
    // The amounts of VisaOrder() (three copies, New York, with the source code).
    OrderTotals visaOrderTotals;
};
// For FreeEdition() or PricedEdition(); stops the test program for any other edition.
const HandWorkedPrices& HandWorked(const Edition& edition);

// One order's amounts in the window, worked out by hand from the edition's prices: the copies
// text as typed and the two answers.
struct HandWorkedTotals {
    const char* name;
    const Edition& edition;
    const char* copies;
    bool livesInNewYork;
    bool buysSourceCode;
    OrderTotals totals;
};
// The same rows for the free and for the priced edition, and a few that only prices can show
// (thousands, rounding half a cent up, a copies text that ends in words).
const std::vector<HandWorkedTotals>& HandWorkedTotalsTable();

}  // namespace zentrova::testing

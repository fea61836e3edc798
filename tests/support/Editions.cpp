/*
 * Holds the fixed expectations that price tests compare with: two editions and the amounts worked
 * out for them by hand. The editions are function-local statics, so one object per edition is
 * built on first use and keeps its address from then on. HandWorked relies on that address to pick
 * its prices, and the rows of HandWorkedTotalsTable refer to the same objects. A price changed in
 * an edition therefore has to be worked through the texts and amounts of both by hand.
 */
#include "tests/support/Editions.h"

#include <cstdio>
#include <cstdlib>

namespace zentrova::testing {

const Edition& FreeEdition() {
    // Prices are whole cents and the tax is in hundredths of a percent: 2500 is $25.00 and 800 is
    // 8.00%.
    static const Edition edition{
        EditionTexts{
            "Zentrova Software",
            {"1200 Example Avenue, Suite 4", "Springfield, NY 12345", "USA"},
            "www.palvarin.example.com",
            "Copyright (c) 2026 Zentrova Software",
        },
        EditionPrices{
            .UnitPriceCents = 0, .SourceCodePriceCents = 2500, .SalesTaxPercentHundredths = 800},
    };
    return edition;
}

const Edition& PricedEdition() {
    // In the same units 1995 is $19.95, 750 is $7.50 and 625 is 6.25%. Three copies make 5985
    // cents, and their tax is 5985 x 625 / 10000 = 374.0625, so 374 cents.
    static const Edition edition{
        EditionTexts{
            "Kowalczyk-Vandenberghe Software Consultancy International GmbH & Co. KG",
            {"Am Sandtorkai 7", "20457 Hamburg", "GERMANY"},
            "www.card-orders.example.org",
            "Copyright (c) 2026 Kowalczyk-Vandenberghe",
        },
        EditionPrices{
            .UnitPriceCents = 1995, .SourceCodePriceCents = 750, .SalesTaxPercentHundredths = 625},
    };
    return edition;
}

// The blanks inside these texts belong to the expected value, because VisaOrderForm joins text and
// amount without padding of its own.
const HandWorkedPrices& HandWorked(const Edition& edition) {
    // 3 x $0.00 = $0.00, tax 8.00% of it 0.00, total 0.00 + 0.00 + 25.00.
    static const HandWorkedPrices free{
        " copies at $0.00 (U.S.) per copy ------    ",
        "            New York State residents add 8.00% sales tax ----",
        "$25",
        {"$0.00", "    0.00", "    25.00", "$25.00"},
    };
    // 3 x $19.95 = $59.85; 6.25% of 59.85 is 3.740625, 3.74; 59.85 + 3.74 + 7.50 = 71.09.
    static const HandWorkedPrices priced{
        " copies at $19.95 (U.S.) per copy ------    ",
        "            New York State residents add 6.25% sales tax ----",
        "$7.50",
        {"$59.85", "    3.74", "    7.50", "$71.09"},
    };
    // Compares addresses, not contents: a copy of FreeEdition() with equal values matches neither
    // test and ends in the abort below.
    if (&edition == &FreeEdition()) {
        return free;
    }
    if (&edition == &PricedEdition()) {
        return priced;
    }
    std::fputs("HandWorked: no hand-worked prices for this edition\n", stderr);
    std::abort();
}

const std::vector<HandWorkedTotals>& HandWorkedTotalsTable() {
    // The rows store an edition as a reference, so they need these static objects rather than
    // temporaries. The table itself is built once, on the first call.
    const Edition& free = FreeEdition();
    const Edition& priced = PricedEdition();
    // One row a case: its name, edition, copies typed, New York, source code; then the amounts.
    // clang-format off
    static const std::vector<HandWorkedTotals> rows{
        // Nothing per copy: the price and the tax are always 0.00.
        {"free, New York, source code", free, "3", true, true,
         {"$0.00", "    0.00", "    25.00", "$25.00"}},
        {"free, not New York, source code", free, "3", false, true,
         {"$0.00", "", "    25.00", "$25.00"}},
        {"free, New York, no source code", free, "3", true, false,
         {"$0.00", "    0.00", "    0.00", "$0.00"}},
        {"free, neither", free, "3", false, false, {"$0.00", "", "    0.00", "$0.00"}},
        // $19.95 a copy: 3 copies $59.85; 6.25% of it 3.740625, shown 3.74.
        {"priced, New York, source code", priced, "3", true, true,
         {"$59.85", "    3.74", "    7.50", "$71.09"}},  // 59.85 + 3.74 + 7.50
        {"priced, not New York, source code", priced, "3", false, true,
         {"$59.85", "", "    7.50", "$67.35"}},  // 59.85 + 7.50: no tax
        {"priced, New York, no source code", priced, "3", true, false,
         {"$59.85", "    3.74", "    0.00", "$63.59"}},  // 59.85 + 3.74
        {"priced, neither", priced, "3", false, false, {"$59.85", "", "    0.00", "$59.85"}},
        // 1000 x 19.95 = 19,950.00; 6.25% of it 1,246.875, half a cent up to 1,246.88;
        // 19,950.00 + 1,246.88 + 7.50 = 21,204.38.
        {"priced, a thousand copies", priced, "1000", true, true,
         {"$19,950.00", "    1,246.88", "    7.50", "$21,204.38"}},
        // "2 copies" reads 2: $39.90; 6.25% of it 2.49375, 2.49; 39.90 + 2.49 = 42.39.
        {"priced, copies followed by a word", priced, "2 copies", true, false,
         {"$39.90", "    2.49", "    0.00", "$42.39"}},
        // No number: nothing for the copies, the source code alone.
        {"priced, no copies", priced, "", true, true, {"$0.00", "    0.00", "    7.50", "$7.50"}},
    };
    // clang-format on
    return rows;
}

}  // namespace zentrova::testing

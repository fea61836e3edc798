#include "tests/support/Editions.h"

namespace zentrova::testing {

const Edition& FreeEdition() {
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

}  // namespace zentrova::testing

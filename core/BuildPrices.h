#pragma once

#include <cstdint>
#include <string>

namespace zentrova {

// The prices and the New York sales tax fixed when the program is built (see the README's build
// options), held exactly in hundredths: 1995 is $19.95, 800 is 8.00%. A value made with {}
// holds the defaults.
struct BuildPrices {
    std::int64_t UnitPriceCents = 0;
    std::int64_t SourceCodePriceCents = 2500;
    std::int64_t SalesTaxPercentHundredths = 800;

    // The price of one copy in the "$#,##0.00" form: "$19.95".
    std::string UnitPriceText() const;
    // The rate with two decimals and no sign: "8.00".
    std::string SalesTaxPercentText() const;
    // The source-code price in short: whole dollars without cents ("$25"), else "$19.95".
    std::string SourceCodePriceShortText() const;

    // The values this build was configured with.
    static const BuildPrices& Configured();

    bool operator==(const BuildPrices&) const = default;
};

}  // namespace zentrova

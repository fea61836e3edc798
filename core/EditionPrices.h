#pragma once

#include <cstdint>
#include <string>

namespace zentrova {

// The prices and the New York sales tax of one edition, held exactly in hundredths: 1995 is
// $19.95, 800 is 8.00%. The defaults are the build options' (the README's); a value made here
// with {} is all zero.
struct EditionPrices {
    std::int64_t UnitPriceCents = 0;
    std::int64_t SourceCodePriceCents = 0;
    std::int64_t SalesTaxPercentHundredths = 0;

    // The price of one copy in the "$#,##0.00" form: "$19.95".
    std::string UnitPriceText() const;
    // The rate with two decimals and no sign: "8.00".
    std::string SalesTaxPercentText() const;
    // The source-code price in short: whole dollars without cents ("$25"), else "$19.95".
    std::string SourceCodePriceShortText() const;

    bool operator==(const EditionPrices&) const = default;
};

}  // namespace zentrova

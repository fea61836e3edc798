/*
 * Turns amounts held in hundredths into display texts, all by way of FormatDollarHundredths, and
 * makes the configured prices once from the build's macros.
 */
#include "core/BuildPrices.h"

#include "BuildTextValues.h"
#include "core/AmountFormat.h"

namespace zentrova {

std::string BuildPrices::UnitPriceText() const {
    return FormatDollarHundredths(UnitPriceCents);
}

std::string BuildPrices::SalesTaxPercentText() const {
    // The same digits as a price, without the dollar sign and the thousands commas.
    std::string text;
    // 123456 comes back as "$1,234.56" and leaves as "1234.56".
    for (char c : FormatDollarHundredths(SalesTaxPercentHundredths)) {
        if (c != '$' && c != ',') {
            text.push_back(c);
        }
    }
    return text;
}

std::string BuildPrices::SourceCodePriceShortText() const {
    std::string text = FormatDollarHundredths(SourceCodePriceCents);
    // 2500 gives "$25.00", cut to "$25"; 1995 keeps its cents.
    if (SourceCodePriceCents % 100 == 0) {
        text.resize(text.size() - 3);  // the ".00"
    }
    return text;
}

const BuildPrices& BuildPrices::Configured() {
    // Filled by position: all three fields share one type, so swapped values would still compile.
    static const BuildPrices prices{
        ZENTROVA_UNIT_PRICE_CENTS,
        ZENTROVA_SOURCE_CODE_PRICE_CENTS,
        ZENTROVA_SALES_TAX_PERCENT_HUNDREDTHS,
    };
    return prices;
}

}  // namespace zentrova

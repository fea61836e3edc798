#include "core/EditionPrices.h"

#include "core/AmountFormat.h"

namespace zentrova {

std::string EditionPrices::UnitPriceText() const {
    return FormatDollarHundredths(UnitPriceCents);
}

std::string EditionPrices::SalesTaxPercentText() const {
    // The same digits as a price, without the dollar sign and the thousands commas.
    std::string text;
    for (char c : FormatDollarHundredths(SalesTaxPercentHundredths)) {
        if (c != '$' && c != ',') {
            text.push_back(c);
        }
    }
    return text;
}

std::string EditionPrices::SourceCodePriceShortText() const {
    std::string text = FormatDollarHundredths(SourceCodePriceCents);
    if (SourceCodePriceCents % 100 == 0) {
        text.resize(text.size() - 3);  // the ".00"
    }
    return text;
}

}  // namespace zentrova

#include "core/TotalsComputation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/AmountFormat.h"
#include "core/NumberReader.h"

namespace zentrova {
namespace {

bool FitsSinglePrecision(double value) {
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

double UnitPrice(const EditionPrices& prices) {
    return static_cast<double>(prices.UnitPriceCents) / 100.0;
}

float SourceCodePrice(const EditionPrices& prices) {
    return static_cast<float>(static_cast<double>(prices.SourceCodePriceCents) / 100.0);
}

// The New York sales tax on the price of the copies: that price in whole cents as its label
// shows it, times the percent, divided by 100 and rounded to the cent with half a cent rounding
// up (away from zero), as tax tables do. Worked in double precision, which holds the price in
// cents times the percent in hundredths exactly below 2^53 (a price of $900 billion at 1%), so
// that a half cent is told exactly; then stored in single precision, or nullopt beyond it.
std::optional<float> SalesTax(float price, const EditionPrices& prices) {
    const double priceCents = std::round(static_cast<double>(price) * 100.0);
    const double taxCents =
        std::round(priceCents * static_cast<double>(prices.SalesTaxPercentHundredths) / 10000.0);
    const double tax = taxCents / 100.0;
    if (!FitsSinglePrecision(tax)) {
        return std::nullopt;
    }
    return static_cast<float>(tax);
}

// An amount label read back as a number. The label groups thousands with commas, which would
// end the number ("1,234.56" would read 1), so they are passed over.
double ReadBackAmount(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return ReadNumber(text);
}

struct PriceAndTax {
    float price;
    float tax;  // charged only to a buyer in New York
};

// The price of the copies and its sales tax, when every amount the computation can reach stays
// finite in single precision, whatever the answers; nullopt otherwise. Worked out before
// anything is asked or written, so that no label is left half done.
std::optional<PriceAndTax> AmountsInRange(double copies, const EditionPrices& prices) {
    const double priceExact = copies * UnitPrice(prices);
    if (!FitsSinglePrecision(copies) || !FitsSinglePrecision(priceExact)) {
        return std::nullopt;
    }
    const float price = static_cast<float>(priceExact);
    const std::optional<float> tax = SalesTax(price, prices);
    if (!tax || !std::isfinite(std::fabs(price) + std::fabs(*tax) + SourceCodePrice(prices))) {
        return std::nullopt;
    }
    return PriceAndTax{price, *tax};
}

float SourceCodeCharge(bool buysSourceCode, const EditionPrices& prices) {
    return buysSourceCode ? SourceCodePrice(prices) : 0.0f;
}

class FixedAnswers final : public TotalsDialogue {
  public:
    FixedAnswers(bool livesInNewYork, bool buysSourceCode)
        : livesInNewYork_(livesInNewYork), buysSourceCode_(buysSourceCode) {}
    void WriteLabel(AmountLabel, const std::string&) override {}
    bool AskLivesInNewYork() override { return livesInNewYork_; }
    bool AskBuysSourceCode() override { return buysSourceCode_; }

  private:
    bool livesInNewYork_;
    bool buysSourceCode_;
};

}  // namespace

TotalsResult ComputeTotals(std::string_view copiesText, TotalsDialogue& dialogue,
                           const EditionPrices& prices) {
    TotalsResult result;
    const double copiesRead = ReadNumber(copiesText);
    const std::optional<PriceAndTax> amounts = AmountsInRange(copiesRead, prices);
    if (!amounts) {
        result.outcome = TotalsOutcome::CopiesOutOfRange;
        return result;
    }
    OrderTotals& totals = result.totals;

    const float price = amounts->price;
    totals.Label1 = FormatDollarAmount(price);
    dialogue.WriteLabel(AmountLabel::Label1, totals.Label1);

    if (dialogue.AskLivesInNewYork()) {
        totals.Label2 = FormatPaddedAmount(amounts->tax);
    } else {
        totals.Label2.clear();
    }
    dialogue.WriteLabel(AmountLabel::Label2, totals.Label2);

    const float sourceCodeCharge = SourceCodeCharge(dialogue.AskBuysSourceCode(), prices);
    totals.Label7 = FormatPaddedAmount(sourceCodeCharge);
    dialogue.WriteLabel(AmountLabel::Label7, totals.Label7);

    const float taxBack = static_cast<float>(ReadBackAmount(totals.Label2));
    const float total = price + taxBack + sourceCodeCharge;
    totals.Label3 = FormatDollarAmount(total);
    dialogue.WriteLabel(AmountLabel::Label3, totals.Label3);
    return result;
}

TotalsResult ComputeTotals(std::string_view copiesText, bool livesInNewYork, bool buysSourceCode,
                           const EditionPrices& prices) {
    FixedAnswers answers(livesInNewYork, buysSourceCode);
    return ComputeTotals(copiesText, answers, prices);
}

}  // namespace zentrova

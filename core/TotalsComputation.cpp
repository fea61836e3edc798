#include "core/TotalsComputation.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/AmountFormat.h"
#include "core/NumberReader.h"

namespace zentrova {
namespace {

bool FitsSinglePrecision(double value) {
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Every amount the computation can reach stays finite in single precision, whatever the
// answers; checked before anything is asked or written so that no label is left half done.
bool AmountsInRange(double copies) {
    if (!FitsSinglePrecision(copies) || !FitsSinglePrecision(copies * kUnitPrice)) {
        return false;
    }
    const float price = static_cast<float>(copies * kUnitPrice);
    const float tax = static_cast<float>(copies) * kPerCopyTax;
    return std::isfinite(tax) &&
           std::isfinite(std::fabs(price) + std::fabs(tax) + kSourceCodePrice);
}

float SourceCodeCharge(bool buysSourceCode) {
    return buysSourceCode ? kSourceCodePrice : 0.0f;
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

TotalsResult ComputeTotals(std::string_view copiesText, TotalsDialogue& dialogue) {
    TotalsResult result;
    const double copiesRead = ReadNumber(copiesText);
    if (!AmountsInRange(copiesRead)) {
        result.outcome = TotalsOutcome::CopiesOutOfRange;
        return result;
    }
    OrderTotals& totals = result.totals;

    const float price = static_cast<float>(copiesRead * kUnitPrice);
    totals.Label1 = FormatDollarAmount(price);
    dialogue.WriteLabel(AmountLabel::Label1, totals.Label1);

    if (dialogue.AskLivesInNewYork()) {
        const float copies = static_cast<float>(copiesRead);
        const float tax = copies * kPerCopyTax;
        totals.Label2 = FormatPaddedAmount(tax);
    } else {
        totals.Label2.clear();
    }
    dialogue.WriteLabel(AmountLabel::Label2, totals.Label2);

    const float sourceCodeCharge = SourceCodeCharge(dialogue.AskBuysSourceCode());
    totals.Label7 = FormatPaddedAmount(sourceCodeCharge);
    dialogue.WriteLabel(AmountLabel::Label7, totals.Label7);

    const float taxBack = static_cast<float>(ReadNumber(totals.Label2));
    const float total = price + taxBack + sourceCodeCharge;
    totals.Label3 = FormatDollarAmount(total);
    dialogue.WriteLabel(AmountLabel::Label3, totals.Label3);
    return result;
}

TotalsResult ComputeTotals(std::string_view copiesText, bool livesInNewYork, bool buysSourceCode) {
    FixedAnswers answers(livesInNewYork, buysSourceCode);
    return ComputeTotals(copiesText, answers);
}

}  // namespace zentrova

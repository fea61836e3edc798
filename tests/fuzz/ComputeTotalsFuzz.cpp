// Compute totals for arbitrary copies texts and answers: either every label holds its amount in
// its pattern, written and asked in the order the window shows them, or the copies number is out
// of range and nothing was asked or written.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "core/AmountFormat.h"
#include "core/NumberReader.h"
#include "core/TotalsComputation.h"
#include "tests/fuzz/FuzzCheck.h"

namespace zentrova::fuzz {
namespace {

// Records what the computation shows and asks, in order, and answers from the fuzz input.
class RecordingDialogue final : public TotalsDialogue {
  public:
    RecordingDialogue(bool livesInNewYork, bool buysSourceCode)
        : livesInNewYork_(livesInNewYork), buysSourceCode_(buysSourceCode) {}

    void WriteLabel(AmountLabel label, const std::string& text) override {
        static constexpr const char* kNames[] = {"Label1", "Label2", "Label7", "Label3"};
        events_ += std::string(kNames[static_cast<int>(label)]) + "=" + Quoted(text) + "; ";
    }
    bool AskLivesInNewYork() override {
        events_ += "ask New York; ";
        return livesInNewYork_;
    }
    bool AskBuysSourceCode() override {
        events_ += "ask source code; ";
        return buysSourceCode_;
    }
    const std::string& Events() const { return events_; }

  private:
    bool livesInNewYork_;
    bool buysSourceCode_;
    std::string events_;
};

std::string ExpectedEvents(const OrderTotals& totals) {
    return "Label1=" + Quoted(totals.Label1) + "; ask New York; Label2=" + Quoted(totals.Label2) +
           "; ask source code; Label7=" + Quoted(totals.Label7) +
           "; Label3=" + Quoted(totals.Label3) + "; ";
}

std::string Describe(std::string_view copiesText, bool livesInNewYork, bool buysSourceCode,
                     const TotalsResult& result) {
    const OrderTotals& t = result.totals;
    return "ComputeTotals(" + Quoted(copiesText) + ", New York " + (livesInNewYork ? "Yes" : "No") +
           ", source code " + (buysSourceCode ? "Yes" : "No") +
           ") = " + (result.outcome == TotalsOutcome::Computed ? "Computed" : "CopiesOutOfRange") +
           " {" + Quoted(t.Label1) + ", " + Quoted(t.Label2) + ", " + Quoted(t.Label7) + ", " +
           Quoted(t.Label3) + "}";
}

void CheckComputed(double copies, bool livesInNewYork, bool buysSourceCode,
                   const OrderTotals& totals, const std::string& what) {
    static const std::regex dollarPattern(R"(^-?\$[0-9]{1,3}(,[0-9]{3})*\.[0-9]{2}$)");
    static const std::regex paddedPattern(R"(^    -?[0-9]{1,3}(,[0-9]{3})*\.[0-9]{2}$)");

    CheckRule(std::regex_match(totals.Label1, dollarPattern), "Label1 matches \"$#,##0.00\"",
              [&] { return what; });
    CheckRule(totals.Label2.empty() == !livesInNewYork,
              "Label2 is empty exactly when the buyer does not live in New York",
              [&] { return what; });
    CheckRule(!livesInNewYork || std::regex_match(totals.Label2, paddedPattern),
              "Label2 matches \"    #,##0.00\"", [&] { return what; });
    CheckRule(std::regex_match(totals.Label7, paddedPattern), "Label7 matches \"    #,##0.00\"",
              [&] { return what; });
    CheckRule(std::regex_match(totals.Label3, dollarPattern), "Label3 matches \"$#,##0.00\"",
              [&] { return what; });

    // The amounts as the order logic forms them: single precision, the price's product in double
    // precision, the total adding the tax as read back from its label.
    const float price = static_cast<float>(copies * kUnitPrice);
    const float tax = static_cast<float>(copies) * kPerCopyTax;
    const float source = buysSourceCode ? kSourceCodePrice : 0.0f;
    const float taxBack = static_cast<float>(ReadNumber(totals.Label2));
    const float total = price + taxBack + source;
    CheckRule(totals.Label1 == FormatDollarAmount(price), "Label1 is the price of the copies",
              [&] { return what; });
    CheckRule(!livesInNewYork || totals.Label2 == FormatPaddedAmount(tax),
              "Label2 is the sales tax", [&] { return what; });
    CheckRule(totals.Label7 == (buysSourceCode ? "    25.00" : "    0.00"),
              "Label7 is the source-code charge", [&] { return what; });
    CheckRule(totals.Label3 == FormatDollarAmount(total),
              "Label3 is the price plus the tax as shown plus the source-code charge",
              [&] { return what; });
    if constexpr (kUnitPrice == 0.0 && kPerCopyTax == 0.0f) {
        // With this build's constants every order costs the same, whatever the copies text.
        CheckRule(totals.Label1 == "$0.00", "the copies cost $0.00", [&] { return what; });
        CheckRule(!livesInNewYork || totals.Label2 == "    0.00", "the tax shows 0.00",
                  [&] { return what; });
        CheckRule(totals.Label3 == (buysSourceCode ? "$25.00" : "$0.00"),
                  "the total is $25.00 with the source code and $0.00 without",
                  [&] { return what; });
    }
}

void CheckTotals(std::string_view copiesText, bool livesInNewYork, bool buysSourceCode) {
    RecordingDialogue dialogue(livesInNewYork, buysSourceCode);
    const TotalsResult result = ComputeTotals(copiesText, dialogue);
    const std::string what = Describe(copiesText, livesInNewYork, buysSourceCode, result);

    const double copies = ReadNumber(copiesText);
    const bool copiesFitSingle = std::fabs(copies) <= static_cast<double>(FLT_MAX);
    if (!copiesFitSingle) {
        CheckRule(result.outcome == TotalsOutcome::CopiesOutOfRange,
                  "a copies number beyond single precision is out of range", [&] { return what; });
    }
    if constexpr (kUnitPrice == 0.0 && kPerCopyTax == 0.0f) {
        if (copiesFitSingle) {
            CheckRule(result.outcome == TotalsOutcome::Computed,
                      "a copies number within single precision is computed", [&] { return what; });
        }
    }

    if (result.outcome == TotalsOutcome::CopiesOutOfRange) {
        const OrderTotals& t = result.totals;
        CheckRule(t.Label1.empty() && t.Label2.empty() && t.Label7.empty() && t.Label3.empty(),
                  "out of range leaves all four labels empty", [&] { return what; });
        CheckRule(dialogue.Events().empty(), "out of range asks nothing and writes no label",
                  [&] { return what + "; dialogue: " + dialogue.Events(); });
    } else {
        CheckComputed(copies, livesInNewYork, buysSourceCode, result.totals, what);
        CheckRule(dialogue.Events() == ExpectedEvents(result.totals),
                  "each label is written as soon as known, the questions asked between",
                  [&] { return what + "; dialogue: " + dialogue.Events(); });
    }

    const TotalsResult direct = ComputeTotals(copiesText, livesInNewYork, buysSourceCode);
    CheckRule(direct.outcome == result.outcome && direct.totals == result.totals,
              "answers given up front give the same result as answers asked", [&] {
                  return what + "; up front: " +
                         Describe(copiesText, livesInNewYork, buysSourceCode, direct);
              });
}

}  // namespace
}  // namespace zentrova::fuzz

// The first byte holds the two answers (bit 0 New York, bit 1 source code; so '0' to '3' in the
// seeds), the rest is the copies text as typed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool livesInNewYork = (data[0] & 1) != 0;
    const bool buysSourceCode = (data[0] & 2) != 0;
    const std::string_view copiesText(reinterpret_cast<const char*>(data) + 1, size - 1);
    zentrova::fuzz::CheckTotals(copiesText, livesInNewYork, buysSourceCode);
    return 0;
}

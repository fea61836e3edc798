// Compute totals for arbitrary copies texts and answers, against a model of the amounts written
// from the rules of the order form rather than from the order logic: the model does its own
// arithmetic in the precisions the rules name, formats with its own formatter and reads the tax
// back from its own text. Either the order logic shows the model's four labels, written and
// asked in the order the window shows them, or both find the copies number out of range and
// nothing was asked or written.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NumberReader.h"
#include "core/TotalsComputation.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/RecordingDialogue.h"

namespace zentrova::fuzz {
namespace {

using testing::RecordingDialogue;

// The amount to two decimals, rounded from its exact binary value with ties away from zero,
// grouped in thousands: "#,##0.00", with a leading minus unless it rounds to zero. A float times
// 100 is exact in long double (24 + 7 bits), so the rounding is of the exact value.
std::string ModelDigits(float value, bool& negative) {
    const long double cents = std::round(static_cast<long double>(value) * 100.0L);
    negative = cents < 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0Lf", std::fabs(cents));
    std::string digits = buffer;
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    std::string whole = digits.substr(0, digits.size() - 2);
    for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    if (digits == "000") negative = false;
    return whole + "." + digits.substr(digits.size() - 2);
}

std::string ModelDollar(float value) {  // "$#,##0.00", "-$1.50"
    bool negative = false;
    const std::string digits = ModelDigits(value, negative);
    return (negative ? "-$" : "$") + digits;
}

std::string ModelPadded(float value) {  // "    #,##0.00", "    -1.50"
    bool negative = false;
    const std::string digits = ModelDigits(value, negative);
    return std::string(4, ' ') + (negative ? "-" : "") + digits;
}

// The number a label's text stands for: its digits without the blanks and group commas; an empty
// label reads 0.
float ModelReadBack(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c != ' ' && c != ',' && c != '$') plain += c;
    }
    return plain.empty() ? 0.0f : static_cast<float>(std::strtod(plain.c_str(), nullptr));
}

// The four labels by the rules, or nothing when the copies number or an amount made from it lies
// beyond single precision.
std::optional<OrderTotals> ModelTotals(double copies, bool livesInNewYork, bool buysSourceCode) {
    if (!(std::fabs(copies) <= static_cast<double>(FLT_MAX))) return std::nullopt;
    const double priceExact = copies * kUnitPrice;  // formed in double precision
    if (!(std::fabs(priceExact) <= static_cast<double>(FLT_MAX))) return std::nullopt;
    const float price = static_cast<float>(priceExact);
    const float tax = static_cast<float>(copies) * kPerCopyTax;
    if (!std::isfinite(tax)) return std::nullopt;
    const float source = buysSourceCode ? kSourceCodePrice : 0.0f;

    OrderTotals totals;
    totals.Label1 = ModelDollar(price);
    totals.Label2 = livesInNewYork ? ModelPadded(tax) : std::string();
    totals.Label7 = ModelPadded(source);
    const float total = price + ModelReadBack(totals.Label2) + source;
    if (!std::isfinite(total)) return std::nullopt;
    totals.Label3 = ModelDollar(total);
    return totals;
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

std::string Joined(const std::vector<std::string>& events) {
    std::string joined;
    for (const std::string& event : events) joined += Quoted(event) + "; ";
    return joined;
}

void CheckTotals(std::string_view copiesText, bool livesInNewYork, bool buysSourceCode) {
    RecordingDialogue dialogue(livesInNewYork, buysSourceCode);
    const TotalsResult result = ComputeTotals(copiesText, dialogue);
    const std::string what = Describe(copiesText, livesInNewYork, buysSourceCode, result);
    const std::optional<OrderTotals> model =
        ModelTotals(ReadNumber(copiesText), livesInNewYork, buysSourceCode);

    CheckRule((result.outcome == TotalsOutcome::Computed) == model.has_value(),
              "out of range exactly when the copies number or an amount lies beyond single "
              "precision",
              [&] { return what; });
    if (!model) {
        const OrderTotals& t = result.totals;
        CheckRule(t.Label1.empty() && t.Label2.empty() && t.Label7.empty() && t.Label3.empty(),
                  "out of range leaves all four labels empty", [&] { return what; });
        CheckRule(dialogue.events.empty(), "out of range asks nothing and writes no label",
                  [&] { return what + "; dialogue: " + Joined(dialogue.events); });
        return;
    }
    const auto expected = [&] {
        return what + "; by the rules {" + Quoted(model->Label1) + ", " + Quoted(model->Label2) +
               ", " + Quoted(model->Label7) + ", " + Quoted(model->Label3) + "}";
    };
    CheckRule(result.totals.Label1 == model->Label1, "Label1 is the price of the copies", expected);
    CheckRule(result.totals.Label2 == model->Label2,
              "Label2 is the sales tax in New York and empty elsewhere", expected);
    CheckRule(result.totals.Label7 == model->Label7, "Label7 is the source-code charge", expected);
    CheckRule(result.totals.Label3 == model->Label3,
              "Label3 is the price plus the tax as shown plus the source-code charge", expected);

    const std::vector<std::string> order{"Label1=" + model->Label1, "ask New York",
                                         "Label2=" + model->Label2, "ask source code",
                                         "Label7=" + model->Label7, "Label3=" + model->Label3};
    CheckRule(dialogue.events == order,
              "each label is written as soon as known, the questions asked between",
              [&] { return what + "; dialogue: " + Joined(dialogue.events); });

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

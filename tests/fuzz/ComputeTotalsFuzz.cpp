// Compute totals for arbitrary copies texts, answers and prices, against a model of the amounts
// written from the rules of the order form rather than from the order logic: the model does its
// own arithmetic in the precisions the rules name (the tax in whole numbers), formats with its own
// formatter and reads the tax back from its own text. Either the order logic shows the model's four
// labels, written and asked in the order the window shows them, or both find the copies number out
// of range and nothing was asked or written.
#include <algorithm>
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
#include "tests/support/Editions.h"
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

// The New York tax by the rule: the price in whole cents as its label shows it, times the percent
// in hundredths, is the tax in 1/10000 cents; rounded to the cent with half a cent away from zero.
// Worked in whole numbers while that product stays below 2^53, where the rule is exact; beyond it
// in double precision, as the rule says; nothing when the tax lies beyond single precision.
std::optional<float> ModelTax(const std::string& priceLabel, long long percentHundredths) {
    std::string digits;
    for (char c : priceLabel) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const bool negative = priceLabel.find('-') != std::string::npos;
    constexpr long long kExact = 1LL << 53;
    const long long cents = digits.size() <= 15 ? std::stoll(digits) : kExact;
    double taxCents = 0;
    if (percentHundredths == 0 || cents < kExact / percentHundredths) {
        taxCents = static_cast<double>((cents * percentHundredths + 5000) / 10000);
    } else {
        const double exactCents = std::strtod(digits.c_str(), nullptr);  // a float times 100
        taxCents = std::round(exactCents * static_cast<double>(percentHundredths) / 10000.0);
    }
    const double tax = (negative ? -taxCents : taxCents) / 100.0;
    if (!(std::fabs(tax) <= static_cast<double>(FLT_MAX))) return std::nullopt;
    return static_cast<float>(tax);
}

// The four labels by the rules, or nothing when the copies number or an amount made from it lies
// beyond single precision.
std::optional<OrderTotals> ModelTotals(double copies, bool livesInNewYork, bool buysSourceCode,
                                       const EditionPrices& prices) {
    if (!(std::fabs(copies) <= static_cast<double>(FLT_MAX))) return std::nullopt;
    const double unitPrice = static_cast<double>(prices.UnitPriceCents) / 100.0;
    const double priceExact = copies * unitPrice;  // formed in double precision
    if (!(std::fabs(priceExact) <= static_cast<double>(FLT_MAX))) return std::nullopt;
    const float price = static_cast<float>(priceExact);
    const std::optional<float> tax = ModelTax(ModelDollar(price), prices.SalesTaxPercentHundredths);
    if (!tax) return std::nullopt;
    const float sourcePrice =
        static_cast<float>(static_cast<double>(prices.SourceCodePriceCents) / 100.0);
    // Out of range is decided before the questions, so for the answers that give the most.
    if (!std::isfinite(std::fabs(price) + std::fabs(*tax) + sourcePrice)) return std::nullopt;
    const float source = buysSourceCode ? sourcePrice : 0.0f;

    OrderTotals totals;
    totals.Label1 = ModelDollar(price);
    totals.Label2 = livesInNewYork ? ModelPadded(*tax) : std::string();
    totals.Label7 = ModelPadded(source);
    const float total = price + ModelReadBack(totals.Label2) + source;
    if (!std::isfinite(total)) return std::nullopt;
    totals.Label3 = ModelDollar(total);
    return totals;
}

std::string Describe(std::string_view copiesText, bool livesInNewYork, bool buysSourceCode,
                     const EditionPrices& prices, const TotalsResult& result) {
    const OrderTotals& t = result.totals;
    return "ComputeTotals(" + Quoted(copiesText) + ", New York " + (livesInNewYork ? "Yes" : "No") +
           ", source code " + (buysSourceCode ? "Yes" : "No") + ", prices " +
           std::to_string(prices.UnitPriceCents) + "/" +
           std::to_string(prices.SourceCodePriceCents) + "/" +
           std::to_string(prices.SalesTaxPercentHundredths) +
           ") = " + (result.outcome == TotalsOutcome::Computed ? "Computed" : "CopiesOutOfRange") +
           " {" + Quoted(t.Label1) + ", " + Quoted(t.Label2) + ", " + Quoted(t.Label7) + ", " +
           Quoted(t.Label3) + "}";
}

std::string Joined(const std::vector<std::string>& events) {
    std::string joined;
    for (const std::string& event : events) joined += Quoted(event) + "; ";
    return joined;
}

void CheckTotals(std::string_view copiesText, bool livesInNewYork, bool buysSourceCode,
                 const EditionPrices& prices) {
    RecordingDialogue dialogue(livesInNewYork, buysSourceCode);
    const TotalsResult result = ComputeTotals(copiesText, dialogue, prices);
    const std::string what = Describe(copiesText, livesInNewYork, buysSourceCode, prices, result);
    const std::optional<OrderTotals> model =
        ModelTotals(ReadNumber(copiesText), livesInNewYork, buysSourceCode, prices);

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

    const TotalsResult direct = ComputeTotals(copiesText, livesInNewYork, buysSourceCode, prices);
    CheckRule(direct.outcome == result.outcome && direct.totals == result.totals,
              "answers given up front give the same result as answers asked", [&] {
                  return what + "; up front: " +
                         Describe(copiesText, livesInNewYork, buysSourceCode, prices, direct);
              });
}

// The largest price or percent a build option takes, in hundredths.
constexpr long long kLargestHundredths = 99'999'999'999'999'999;

// Up to three numbers after the copies text, each after a '|': the unit price, the source-code
// price and the tax percent in hundredths (limited to what a build option takes); what is missing
// stays the free edition's.
EditionPrices ParsePrices(std::string_view text) {
    EditionPrices prices = testing::FreeEdition().Prices;
    for (std::int64_t* price : {&prices.UnitPriceCents, &prices.SourceCodePriceCents,
                                &prices.SalesTaxPercentHundredths}) {
        if (text.empty()) {
            break;
        }
        const auto bar = text.find('|');
        const std::string_view number = text.substr(0, bar);
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
        long long hundredths = 0;
        for (const char c : number) {
            if (c >= '0' && c <= '9') {
                hundredths = std::min(kLargestHundredths, hundredths * 10 + (c - '0'));
            }
        }
        *price = hundredths;
    }
    return prices;
}

}  // namespace
}  // namespace zentrova::fuzz

// The first byte holds the two answers (bit 0 New York, bit 1 source code; so '0' to '3' in the
// seeds), the rest is the copies text as typed up to the first '|', then the prices (see
// ParsePrices).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool livesInNewYork = (data[0] & 1) != 0;
    const bool buysSourceCode = (data[0] & 2) != 0;
    std::string_view copiesText(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string_view pricesText;
    if (const auto bar = copiesText.find('|'); bar != std::string_view::npos) {
        pricesText = copiesText.substr(bar + 1);
        copiesText = copiesText.substr(0, bar);
    }
    zentrova::fuzz::CheckTotals(copiesText, livesInNewYork, buysSourceCode,
                                zentrova::fuzz::ParsePrices(pricesText));
    return 0;
}

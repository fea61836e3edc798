// The two amount formats for arbitrary doubles: the exact pattern, no inf, nan or negative zero,
// the empty text exactly for a value that is not finite, the nearest amount in cents (ties away
// from zero), the same digits in both formats and in any locale.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>

#include "core/AmountFormat.h"
#include "core/NumberReader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace zentrova::fuzz {
namespace {

std::string Show(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The amount's digits and point without sign, dollar sign, blanks or commas: "1234.50".
std::string PlainDigits(const std::string& amount) {
    std::string digits;
    for (const char c : amount) {
        if ((c >= '0' && c <= '9') || c == '.') {
            digits += c;
        }
    }
    return digits;
}

// A binary value lies halfway between two cents exactly when it is an odd number of eighths.
bool IsHalfCent(double magnitude) {
    const double eighths = magnitude * 8.0;
    return std::floor(eighths) == eighths && std::fmod(eighths, 2.0) == 1.0;
}

void CheckRounding(double value, const std::string& amount, const std::string& what) {
    const std::string digits = PlainDigits(amount);
    const long double shown = std::strtold(digits.c_str(), nullptr);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    const long double error = std::fabs(shown - magnitude);
    // The digits are exact; only their conversion to long double rounds, by far less than this.
    const long double slack = magnitude * 1e-17L;
    CheckRule(error <= 0.005L + slack, "the amount is the value rounded to cents",
              [&] { return what + ", off by " + std::to_string(static_cast<double>(error)); });
    if (IsHalfCent(std::fabs(value))) {
        CheckRule(shown > magnitude, "a value halfway between two cents rounds away from zero",
                  [&] { return what; });
    }
    const bool roundsToZero = digits.find_first_not_of("0.") == std::string::npos;
    const bool showsMinus = Contains(amount, "-");
    CheckRule(showsMinus == (value < 0 && !roundsToZero),
              "a minus sign exactly for a negative value that does not round to 0.00",
              [&] { return what; });
}

void CheckAmounts(double value) {
    static const std::regex dollarPattern(R"(^-?\$[0-9]{1,3}(,[0-9]{3})*\.[0-9]{2}$)");
    static const std::regex paddedPattern(R"(^    -?[0-9]{1,3}(,[0-9]{3})*\.[0-9]{2}$)");

    const std::string dollar = FormatDollarAmount(value);
    const std::string padded = FormatPaddedAmount(value);
    const std::string what =
        "value " + Show(value) + " gives " + Quoted(dollar) + " and " + Quoted(padded);

    for (const std::string& amount : {dollar, padded}) {
        CheckRule(!Contains(amount, "inf") && !Contains(amount, "nan") &&
                      !Contains(amount, "INF") && !Contains(amount, "NAN"),
                  "no amount reads inf or nan", [&] { return what; });
        CheckRule(amount.empty() == !std::isfinite(value),
                  "an amount is empty exactly when the value is not finite", [&] { return what; });
    }
    if (!std::isfinite(value)) {
        return;
    }
    CheckRule(dollar != "-$0.00" && dollar != "$-0.00" && padded != "    -0.00",
              "no amount shows a negative zero", [&] { return what; });
    CheckRule(std::regex_match(dollar, dollarPattern), "\"$#,##0.00\" matches its pattern",
              [&] { return what; });
    CheckRule(std::regex_match(padded, paddedPattern), "\"    #,##0.00\" matches its pattern",
              [&] { return what; });
    CheckRule(PlainDigits(dollar) == PlainDigits(padded) &&
                  Contains(dollar, "-") == Contains(padded, "-"),
              "both formats show the same number", [&] { return what; });
    CheckRounding(value, dollar, what);

    if (UseGermanLocale()) {
        const std::string germanDollar = FormatDollarAmount(value);
        const std::string germanPadded = FormatPaddedAmount(value);
        UseClassicLocale();
        CheckRule(germanDollar == dollar && germanPadded == padded,
                  "the amount formats do not depend on the locale", [&] {
                      return what + "; in de_DE.UTF-8 " + Quoted(germanDollar) + " and " +
                             Quoted(germanPadded);
                  });
    }
}

}  // namespace
}  // namespace zentrova::fuzz

// The first eight bytes are the bits of one double (so that every pattern, NaNs and infinities
// included, is reached); the whole input read as a number gives a second, decimal-minded value
// (0.125, 1234.5, 999.995, ...). Both are also checked narrowed to single precision, in which the
// order logic keeps its amounts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double bits = 0.0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    const double read =
        zentrova::ReadNumber(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const double value : {bits, read}) {
        zentrova::fuzz::CheckAmounts(value);
        if (!(std::fabs(value) > FLT_MAX)) {  // narrowing a larger finite value is undefined
            zentrova::fuzz::CheckAmounts(static_cast<double>(static_cast<float>(value)));
        }
    }
    return 0;
}

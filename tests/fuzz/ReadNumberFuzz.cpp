// Read number for arbitrary texts: never NaN, an infinity only for a number beyond a double,
// the same value whatever the locale, 0 for a text without a leading number, and otherwise the
// correctly rounded value of the number at the start of the text.
#include <locale.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/NumberReader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace zentrova::fuzz {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    return pos;
}

// The leading number as the reader's grammar has it: [+-]digits[.digits][e[+-]digits], with at
// least one digit before the exponent; empty when the text has none.
std::string LeadingNumber(std::string_view text) {
    const std::size_t start = SkipBlanks(text);
    std::size_t pos = start;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    std::size_t digits = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos) {
            ++digits;
        }
    }
    if (digits == 0) {
        return {};
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < text.size() && IsDigit(text[exponent])) {
            for (pos = exponent; pos < text.size() && IsDigit(text[pos]); ++pos) {
            }
        }
    }
    return std::string(text.substr(start, pos - start));
}

// The C library's correctly rounded conversion, pinned to the "C" locale.
double ReferenceValue(const std::string& number) {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(number.c_str(), nullptr, classic);
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Show(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

void CheckReadNumber(std::string_view text) {
    const double value = ReadNumber(text);
    const std::string what = "ReadNumber(" + Quoted(text) + ") = " + Show(value);
    CheckRule(!std::isnan(value), "read number never gives NaN", [&] { return what; });

    const std::size_t first = SkipBlanks(text);
    const bool startsLikeNumber =
        first < text.size() &&
        (text[first] == '+' || text[first] == '-' || text[first] == '.' || IsDigit(text[first]));
    if (!startsLikeNumber) {
        CheckRule(SameBits(value, 0.0),
                  "a text that does not start with a sign, digit or point reads 0",
                  [&] { return what; });
    }

    const std::string number = LeadingNumber(text);
    if (number.empty()) {
        CheckRule(value == 0.0, "a text without a leading number reads 0", [&] { return what; });
    } else {
        const double reference = ReferenceValue(number);
        if (std::isinf(value)) {
            CheckRule(
                std::isinf(reference), "an infinity only for a number beyond the range of a double",
                [&] { return what + ", the number " + Quoted(number) + " is " + Show(reference); });
        }
        // Below the smallest normal double the reader may give 0 of the number's sign instead of
        // a subnormal; everywhere else it must agree with the correctly rounded value.
        const bool underflows = std::fabs(reference) < DBL_MIN;
        const bool agrees =
            SameBits(value, reference) ||
            (underflows && value == 0.0 && std::signbit(value) == std::signbit(reference));
        CheckRule(
            agrees, "read number gives the correctly rounded value of the leading number",
            [&] { return what + ", expected " + Show(reference) + " for " + Quoted(number); });
    }

    if (UseGermanLocale()) {
        const double german = ReadNumber(text);
        UseClassicLocale();
        CheckRule(SameBits(german, value), "read number does not depend on the locale",
                  [&] { return what + " in \"C\" but " + Show(german) + " in de_DE.UTF-8"; });
    }
}

}  // namespace
}  // namespace zentrova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zentrova::fuzz::CheckReadNumber(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

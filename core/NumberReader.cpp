/*
 * Reads the number at the start of a text in two steps. Scan splits the text into sign, digit runs
 * and exponent, as views into the caller's text, without computing anything. ReadNumber then
 * rebuilds those parts in a form std::from_chars accepts, converts the magnitude and puts the sign
 * on last. LeadingDigitExponent is needed only when the conversion reports a result out of range.
 */
#include "core/NumberReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zentrova {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The scanned parts of a number; the text between them is known to be well formed.
struct ScannedNumber {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

std::size_t CountDigits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// False means that no digit was found before or after the point, as in "", "-" or "."; characters
// left over after the number are not an error.
bool Scan(std::string_view text, ScannedNumber& number) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t integerCount = CountDigits(text, pos);
    number.integerDigits = text.substr(pos, integerCount);
    pos += integerCount;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionCount = CountDigits(text, pos + 1);
        number.fractionDigits = text.substr(pos + 1, fractionCount);
        // The point is passed even when no fraction follows, so "5.e3" still reaches its exponent.
        pos += 1 + fractionCount;
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty()) {
        return false;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponentStart = pos + 1;
        // Kept local until a digit is seen, so that an incomplete exponent such as "2e-" leaves
        // the scanned number untouched.
        bool exponentNegative = false;
        if (exponentStart < text.size() &&
            (text[exponentStart] == '+' || text[exponentStart] == '-')) {
            exponentNegative = text[exponentStart] == '-';
            ++exponentStart;
        }
        const std::size_t exponentCount = CountDigits(text, exponentStart);
        if (exponentCount > 0) {  // "2e" and "2e+" read 2
            number.exponentNegative = exponentNegative;
            number.exponentDigits = text.substr(exponentStart, exponentCount);
        }
    }
    return true;
}

// Decimal exponent of the leading significant digit, saturated; used only to tell an overflow
// from an underflow when the conversion reports a result out of range.
long long LeadingDigitExponent(const ScannedNumber& number) {
    // One more step from the cap gives at most 10,000,000,009, so a long run of exponent digits
    // cannot overflow long long.
    constexpr long long kSaturation = 1'000'000'000LL;
    long long exponent = 0;
    for (char c : number.exponentDigits) {
        exponent = std::min(kSaturation, exponent * 10 + (c - '0'));
    }
    if (number.exponentNegative) {
        exponent = -exponent;
    }
    // Leading zeros do not count: "00123e400" has its first significant digit at index 2 of 5,
    // which gives 400 + 3 - 1 = 402.
    const auto firstNonZero = number.integerDigits.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
        return exponent + static_cast<long long>(number.integerDigits.size() - firstNonZero) - 1;
    }
    // Needs a non-zero digit in the fraction, which ReadNumber ensures by returning early for
    // zeros. "0.001e400" gives 400 - 2 - 1 = 397.
    const auto fractionNonZero = number.fractionDigits.find_first_not_of('0');
    return exponent - static_cast<long long>(fractionNonZero) - 1;
}

}  // namespace

double ReadNumber(std::string_view text) {
    ScannedNumber number;
    if (!Scan(text, number)) {
        return 0.0;
    }
    const bool allZero = number.integerDigits.find_first_not_of('0') == std::string_view::npos &&
                         number.fractionDigits.find_first_not_of('0') == std::string_view::npos;
    if (allZero) {
        return number.negative ? -0.0 : 0.0;
    }

    // std::from_chars never consults the locale, unlike strtod.
    std::string normalized;
    // The 4 covers the point, "e", "-" and one filled-in "0"; Scan never leaves both digit runs
    // empty.
    normalized.reserve(number.integerDigits.size() + number.fractionDigits.size() +
                       number.exponentDigits.size() + 4);
    // Digits stand on both sides of the point: ".5" becomes "0.5" and "5." becomes "5.0".
    normalized.append(number.integerDigits.empty() ? std::string_view("0") : number.integerDigits);
    normalized.push_back('.');
    normalized.append(number.fractionDigits.empty() ? std::string_view("0")
                                                    : number.fractionDigits);
    if (!number.exponentDigits.empty()) {
        normalized.push_back('e');
        if (number.exponentNegative) {
            normalized.push_back('-');
        }
        normalized.append(number.exponentDigits);
    }

    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), magnitude);
    (void)end;
    // from_chars leaves the magnitude unchanged here and does not say which way it failed: "1e999"
    // has leading exponent 999 and becomes infinity, "1e-999" has -999 and becomes 0.
    if (error == std::errc::result_out_of_range) {
        magnitude =
            LeadingDigitExponent(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.negative ? -magnitude : magnitude;
}

}  // namespace zentrova

#include "core/AmountFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace zentrova {
namespace {

// Adds one to the last digit of a decimal text such as "12.34", carrying leftwards.
void IncrementLastDigit(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '.') {
            continue;
        }
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude rounded to two decimals, ties away from zero, as plain digits "1234.50".
std::string RoundedMagnitude(double magnitude) {
    // A binary value lies exactly halfway between two cents only when it is an odd number of
    // eighths (0.125, 0.375, ...); multiplying by 8 is exact, so the test is too.
    const bool tie = std::fmod(magnitude * 8.0, 2.0) == 1.0;
    char buffer[400];  // a double has at most 309 integer digits
    const int precision = tie ? 3 : 2;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::fixed, precision);
    std::string digits(buffer, result.ptr);
    if (tie) {
        digits.pop_back();  // the exact trailing 5
        IncrementLastDigit(digits);
    }
    return digits;
}

std::string GroupThousands(std::string_view integerDigits) {
    std::string grouped;
    grouped.reserve(integerDigits.size() + integerDigits.size() / 3);
    for (std::size_t i = 0; i < integerDigits.size(); ++i) {
        if (i > 0 && (integerDigits.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(integerDigits[i]);
    }
    return grouped;
}

struct FormattedNumber {
    bool negative = false;
    std::string body;  // "1,234.50"
};

FormattedNumber FormatNumber(double value) {
    std::string digits = RoundedMagnitude(std::fabs(value));
    const auto point = digits.find('.');
    FormattedNumber number;
    number.body = GroupThousands(std::string_view(digits).substr(0, point)) + digits.substr(point);
    number.negative = std::signbit(value) && digits.find_first_not_of("0.") != std::string::npos;
    return number;
}

}  // namespace

std::string FormatDollarHundredths(std::int64_t hundredths) {
    const bool negative = hundredths < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                             : static_cast<std::uint64_t>(hundredths);
    const std::string dollars = std::to_string(magnitude / 100);
    const char cents[] = {'.', static_cast<char>('0' + magnitude / 10 % 10),
                          static_cast<char>('0' + magnitude % 10), '\0'};
    return (negative ? "-$" : "$") + GroupThousands(dollars) + cents;
}

std::string FormatDollarAmount(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    const FormattedNumber number = FormatNumber(value);
    return (number.negative ? "-$" : "$") + number.body;
}

std::string FormatPaddedAmount(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    const FormattedNumber number = FormatNumber(value);
    return (number.negative ? "    -" : "    ") + number.body;
}

}  // namespace zentrova

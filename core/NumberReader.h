#pragma once

#include <string_view>

namespace zentrova {

// The number at the start of a text, or 0 when the text does not start with one.
//
// Grammar: leading blanks and tabs are skipped; then an optional sign, digits with an optional
// decimal point and fraction (".5" and "5." both read), and an optional exponent ("e" or "E",
// optional sign, digits) that counts only when a digit follows it. Reading stops at the first
// character that cannot continue the number, so "1,234.00" reads 1 and "3 copies" reads 3.
// The decimal point is always ".", whatever the locale. No hexadecimal, octal, "inf" or
// "nan": "inf" reads 0. A number too large for a double reads as an infinity of its sign,
// one too small as 0; callers check the range they need.
double ReadNumber(std::string_view text);

}  // namespace zentrova

#pragma once

#include <cstdint>
#include <string>

namespace zentrova {

// "$#,##0.00": a dollar sign, the integer part grouped by threes with commas, two decimals.
std::string FormatDollarAmount(double value);

// "    #,##0.00": four blanks, then the same number form without the dollar sign.
std::string FormatPaddedAmount(double value);

// Both round to two decimals from the exact binary value, ties away from zero (0.125 gives
// 0.13, as a till would), and never show a negative zero: anything that rounds to 0.00 reads
// 0.00. A negative amount puts its minus sign before the dollar sign ("-$1.50") or, in the
// padded form, after the four blanks ("    -1.50"). A value that is not finite gives the empty
// text: no amount ever reads inf or nan.

// An exact figure in hundredths (1995 for 19.95) in the "$#,##0.00" form, with no rounding:
// the build's own prices, which are exact decimals.
std::string FormatDollarHundredths(std::int64_t hundredths);

}  // namespace zentrova

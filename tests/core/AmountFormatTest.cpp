/*
 * Checks the two amount formats against one table, in which each row holds a value and both
 * expected texts. The rows cover digit grouping, rounding to cents, signs and very large values; a
 * separate test covers infinities and NaN.
 */
#include "core/AmountFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace zentrova {
namespace {

// The padded text is not filled to a width: it has four blanks in front whatever the length, and
// no dollar sign. The minus sign stands before the dollar sign in one and after the blanks in the
// other, as -25 shows: "-$25.00" and "    -25.00".
struct AmountCase {
    double value;
    std::string dollar;
    std::string padded;
};

// googletest finds this through the namespace of AmountCase, so it must stay beside the type.
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.value << " gives " << c.dollar;
}

class AmountFormatTest : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountFormatTest, FormatsBothPatterns) {
    const AmountCase& c = GetParam();
    EXPECT_EQ(FormatDollarAmount(c.value), c.dollar) << "value " << c.value;
    EXPECT_EQ(FormatPaddedAmount(c.value), c.padded) << "value " << c.value;
}

// 0.125 is exact in binary and rounds up to 0.13, while 9.995 is stored slightly below its decimal
// value and gives 9.99. The float 999999.995f is already 1000000 when it reaches the double field.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountFormatTest,
    testing::Values(
        AmountCase{0, "$0.00", "    0.00"}, AmountCase{25, "$25.00", "    25.00"},
        AmountCase{1234.5, "$1,234.50", "    1,234.50"},
        AmountCase{1e6, "$1,000,000.00", "    1,000,000.00"},
        AmountCase{999.999, "$1,000.00", "    1,000.00"}, AmountCase{100, "$100.00", "    100.00"},
        AmountCase{123456.78, "$123,456.78", "    123,456.78"},
        AmountCase{0.004, "$0.00", "    0.00"},
        // Exact ties go away from zero; values just below a tie do not.
        AmountCase{0.125, "$0.13", "    0.13"}, AmountCase{0.375, "$0.38", "    0.38"},
        AmountCase{2.625, "$2.63", "    2.63"}, AmountCase{9.995, "$9.99", "    9.99"},
        AmountCase{0.995, "$0.99", "    0.99"}, AmountCase{-0.125, "-$0.13", "    -0.13"},
        AmountCase{999999.995f, "$1,000,000.00", "    1,000,000.00"},
        // Negative amounts, and never a negative zero.
        AmountCase{-25, "-$25.00", "    -25.00"}, AmountCase{-0.0, "$0.00", "    0.00"},
        AmountCase{-0.001, "$0.00", "    0.00"}, AmountCase{-1234.5, "-$1,234.50", "    -1,234.50"},
        // The largest single-precision value prints all its digits.
        AmountCase{std::numeric_limits<float>::max(),
                   "$340,282,346,638,528,859,811,704,183,484,516,925,440.00",
                   "    340,282,346,638,528,859,811,704,183,484,516,925,440.00"}));

// The padded text is wholly empty too, without its four blanks.
TEST(AmountFormat, NonFiniteValuesGiveNoText) {
    for (double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(FormatDollarAmount(value), "");
        EXPECT_EQ(FormatPaddedAmount(value), "");
    }
}

}  // namespace
}  // namespace zentrova

/*
 * Holds ReadNumber to exact results: which part of a text counts as the number, and what comes
 * back when none does. A table of texts and values runs through one parameterized body; separate
 * tests cover the sign of zero, numbers beyond the range of double, and a process locale with a
 * decimal comma.
 */
#include "core/NumberReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "tests/support/SkipPolicy.h"

namespace zentrova {
namespace {

struct ReadCase {
    std::string text;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ReadCase.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" reads " << c.expected;
}

class ReadNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheNumberAtTheStart) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadNumber(c.text), c.expected) << "text: \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberTest,
                         ::testing::Values(
                             // The examples the order form relies on.
                             ReadCase{"12", 12}, ReadCase{"    0.00", 0}, ReadCase{"3 copies", 3},
                             ReadCase{"abc", 0}, ReadCase{"1,234.00", 1}, ReadCase{"", 0},
                             ReadCase{"ten", 0},
                             // Signs.
                             ReadCase{"-5", -5}, ReadCase{"+7", 7}, ReadCase{"- 5", 0},
                             ReadCase{"--5", 0}, ReadCase{"+-5", 0},
                             // Fractions and points.
                             ReadCase{"1.5", 1.5}, ReadCase{".5", 0.5}, ReadCase{"5.", 5},
                             ReadCase{".", 0}, ReadCase{"1.2.3", 1.2}, ReadCase{"007", 7},
                             // Exponents, which count only when a digit follows.
                             ReadCase{"1e3", 1000}, ReadCase{"2.5E-2", 0.025},
                             ReadCase{"1e+2x", 100}, ReadCase{"2e", 2}, ReadCase{"2e+", 2},
                             ReadCase{"2e-x", 2}, ReadCase{"e5", 0}, ReadCase{"1e-400", 0},
                             // Leading blanks and tabs are skipped; a blank inside ends the number.
                             ReadCase{"   42", 42}, ReadCase{"\t\t8", 8}, ReadCase{" \t 9", 9},
                             ReadCase{"1 000", 1}, ReadCase{"\n5", 0},
                             // No other radixes or named values.
                             ReadCase{"0x1A", 0}, ReadCase{"&H10", 0}, ReadCase{"inf", 0},
                             ReadCase{"nan", 0}, ReadCase{"infinity", 0}, ReadCase{"$25.00", 0},
                             // Comma decimals are not decimals, whatever the locale.
                             ReadCase{"1,5", 1}));

// -0.0 equals 0.0 in a comparison, so the table above could not tell them apart; signbit does.
TEST(ReadNumber, NegativeZeroKeepsItsSign) {
    EXPECT_TRUE(std::signbit(ReadNumber("-0")));
    EXPECT_TRUE(std::signbit(ReadNumber("-0.000")));
    EXPECT_FALSE(std::signbit(ReadNumber("0")));
}

TEST(ReadNumber, HugeNumbersReadAsInfinityOfTheirSign) {
    EXPECT_EQ(ReadNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("-1e400"), -std::numeric_limits<double>::infinity());
    // An exponent too big for a signed 64-bit integer still gives infinity, and the negative one
    // below gives zero.
    EXPECT_EQ(ReadNumber("1e99999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("0.000001e-99999999999999999999"), 0.0);
    // 1e39 is above the largest float, about 3.4e38, yet must come back as a finite double.
    EXPECT_EQ(ReadNumber("1e39"), 1e39);
    EXPECT_EQ(ReadNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
}

TEST(ReadNumber, IgnoresACommaDecimalLocale) {
    // Copied into a string because a later setlocale call may overwrite what the returned pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed call leaves the locale as it was, so the early exits below have nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        const char* reason = "de_DE.UTF-8 is not installed (Debian package locales-all)";
        if (zentrova::testing::SkipsAreFailures()) FAIL() << "cannot run: " << reason;
        GTEST_SKIP() << reason;
    }
    const double pointed = ReadNumber("1.5");
    const double commaed = ReadNumber("1,5");
    // The locale belongs to the whole process, so it is put back before the values are checked.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(pointed, 1.5);
    EXPECT_EQ(commaed, 1.0);
}

}  // namespace
}  // namespace zentrova

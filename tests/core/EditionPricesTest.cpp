/*
 * Checks the texts that EditionPrices makes from whole hundredths. A table runs one figure through
 * three formats, and a last test pins the texts of the free edition.
 */
#include "core/EditionPrices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/support/Editions.h"

namespace zentrova {
namespace {

// One figure is read as cents and as hundredths of a percent: 800 is "$8.00" and "8.00". The short
// price drops the decimals only when they are zero, so 2500 gives "$25" but 50 gives "$0.50". The
// percent has no thousands separators: 100000 gives "1000.00".
struct PriceTextCase {
    std::int64_t hundredths;
    std::string price;       // "$#,##0.00"
    std::string shortPrice;  // "$25" or "$19.95"
    std::string percent;     // two decimals
};

void PrintTo(const PriceTextCase& c, std::ostream* os) {
    *os << c.hundredths << " hundredths";
}

// The leading :: is needed because zentrova::testing would otherwise hide googletest's namespace
// here.
class BuildPriceTextsTest : public ::testing::TestWithParam<PriceTextCase> {};

TEST_P(BuildPriceTextsTest, StateTheFigureExactly) {
    const PriceTextCase& c = GetParam();
    // With the same figure in all three fields, a row cannot tell them apart; the free edition's
    // differing figures do that below.
    const EditionPrices prices{.UnitPriceCents = c.hundredths,
                               .SourceCodePriceCents = c.hundredths,
                               .SalesTaxPercentHundredths = c.hundredths};
    EXPECT_EQ(prices.UnitPriceText(), c.price);
    EXPECT_EQ(prices.SourceCodePriceShortText(), c.shortPrice);
    EXPECT_EQ(prices.SalesTaxPercentText(), c.percent);
}

// A double holds every whole number only up to 2^53, about 9.0e15, and would turn the last figure
// into 100000000000000000.
INSTANTIATE_TEST_SUITE_P(
    Figures, BuildPriceTextsTest,
    ::testing::Values(PriceTextCase{0, "$0.00", "$0", "0.00"},
                      PriceTextCase{5, "$0.05", "$0.05", "0.05"},
                      PriceTextCase{50, "$0.50", "$0.50", "0.50"},
                      PriceTextCase{800, "$8.00", "$8", "8.00"},
                      PriceTextCase{1995, "$19.95", "$19.95", "19.95"},
                      PriceTextCase{2500, "$25.00", "$25", "25.00"},
                      PriceTextCase{100000, "$1,000.00", "$1,000", "1000.00"},
                      PriceTextCase{123456789, "$1,234,567.89", "$1,234,567.89", "1234567.89"},
                      // The largest figure a build option takes, exact to the cent where a
                      // double would not be.
                      PriceTextCase{99999999999999999, "$999,999,999,999,999.99",
                                    "$999,999,999,999,999.99", "999999999999999.99"}));

TEST(EditionPrices, TheFreeEditionIsNothingPerCopyTwentyFiveForTheSourceAndEightPercent) {
    const EditionPrices& defaults = zentrova::testing::FreeEdition().Prices;
    EXPECT_EQ(defaults.UnitPriceText(), "$0.00");
    EXPECT_EQ(defaults.SourceCodePriceShortText(), "$25");
    EXPECT_EQ(defaults.SalesTaxPercentText(), "8.00");
}

}  // namespace
}  // namespace zentrova

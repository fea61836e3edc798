// The fee lines of the printed form (lines 16 to 20) for builds with their own prices.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/OrderFormDocument.h"

namespace zentrova {
namespace {

using Lines = std::vector<std::string>;

const EditionTexts kTexts{"Acme Payee",
                          {"1 Example Road", "Exampleville, NY 10001", "USA"},
                          "www.service.example.com",
                          "Copyright Acme"};

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}
std::string Hyphens(std::size_t n) {
    return std::string(n, '-');
}

// Lines 16 to 20 of the form for one order.
Lines FeeLines(const EditionPrices& prices, const std::string& copies, const OrderTotals& totals) {
    // The copies text is the one order field set here; the amounts come from the totals.
    OrderDetails details;
    details.Text1 = copies;
    const Lines lines =
        BuildOrderFormLines(details, totals, {1998, 3, 13}, Edition{kTexts, prices});
    return Lines(lines.begin() + 15, lines.begin() + 20);
}

// One order with its fee lines. The builder prints the totals as given and does not work them out
// from the prices, so a new case needs amounts calculated by hand.
struct FeeLinesCase {
    const char* name;
    EditionPrices prices;
    std::string copies;
    OrderTotals totals;  // as the window shows them
    Lines expected;      // lines 16 to 20, written out
};

void PrintTo(const FeeLinesCase& c, std::ostream* os) {
    *os << c.name;
}

class FeeLinesTest : public ::testing::TestWithParam<FeeLinesCase> {};

TEST_P(FeeLinesTest, AnAuthorsPricesStandInTheFeeLines) {
    const FeeLinesCase& c = GetParam();
    EXPECT_EQ(FeeLines(c.prices, c.copies, c.totals), c.expected);
}

// Prices are in cents and the tax in hundredths of a percent, so 1995 prints as $19.95 and 750 as
// 7.50%. In the second case the form repeats "1,000" as typed, while the amount is that of one
// copy, in line with ReadNumber, which stops at a comma. Its tax of 123.456 shows as 123.46, and
// 1,234.56 + 123.456 + 12,500 gives 13,858.016, shown as $13,858.02.
INSTANTIATE_TEST_SUITE_P(
    AuthorsPrices, FeeLinesTest,
    ::testing::Values(
        FeeLinesCase{
            "cents in the prices",
            {.UnitPriceCents = 1995,
             .SourceCodePriceCents = 1995,
             .SalesTaxPercentHundredths = 750},
            "3",
            {"$59.85", "    4.49", "    19.95", "$84.29"},
            {
                Blanks(10) + "Quantity: 3 copies at $19.95 (U.S.) per copy ------    $59.85",
                Blanks(12) + "New York State residents add 7.50% sales tax ----    4.49",
                Blanks(10) + "Source Code " + Hyphens(39) + "    19.95",
                Blanks(64) + Hyphens(6),
                Blanks(10) + "TOTAL " + Hyphens(44) + "   $84.29",
            }},
        FeeLinesCase{
            "thousands in the prices and amounts",
            {.UnitPriceCents = 123456,
             .SourceCodePriceCents = 1250000,
             .SalesTaxPercentHundredths = 1000},
            "1,000",
            {"$1,234.56", "    123.46", "    12,500.00", "$13,858.02"},
            {
                Blanks(10) + "Quantity: 1,000 copies at $1,234.56 (U.S.) per copy ------    "
                             "$1,234.56",
                Blanks(12) + "New York State residents add 10.00% sales tax ---    123.46",
                Blanks(10) + "Source Code " + Hyphens(39) + "    12,500.00",
                Blanks(64) + Hyphens(6),
                Blanks(10) + "TOTAL " + Hyphens(44) + "   $13,858.02",
            }}),
    [](const ::testing::TestParamInfo<FeeLinesCase>& info) {
        // GoogleTest does not accept blanks in a test name, so "cents in the prices" becomes
        // "cents_in_the_prices".
        std::string name = info.param.name;
        for (char& c : name) {
            // Without the cast a negative char would be undefined behaviour in isalnum.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

struct PercentCase {
    std::int64_t percentHundredths;
    std::size_t taxLineHyphens;
    std::size_t taxColumn;  // 1-based column where the tax amount begins
};

void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << c.percentHundredths << " hundredths of a percent";
}

class PercentWidthTest : public ::testing::TestWithParam<PercentCase> {};

// Whatever the prices, the tax and source-code amounts begin in column 62 and the total in column
// 64, and line 16's amount follows its text. A longer percent takes hyphens from the tax line,
// down to one; a percent longer still keeps that one hyphen and pushes the tax to the right.
TEST_P(PercentWidthTest, TheAmountsKeepTheirColumns) {
    const PercentCase& c = GetParam();
    const EditionPrices prices{.UnitPriceCents = 999999999999999,
                               .SourceCodePriceCents = 99999999999999999,
                               .SalesTaxPercentHundredths = c.percentHundredths};
    const OrderTotals totals{"$1.00", "    2.00", "    3.00", "$4.00"};
    const Lines lines = FeeLines(prices, "12", totals);

    const std::string percent = prices.SalesTaxPercentText() + "% sales tax ";
    const std::string& taxLine = lines[1];
    // The amount has to end the line; only then does the subtraction below give the column where
    // it begins. Its leading blanks count as part of it.
    ASSERT_EQ(taxLine.rfind(totals.Label2), taxLine.size() - totals.Label2.size());
    EXPECT_EQ(taxLine.size() - totals.Label2.size() + 1, c.taxColumn);
    EXPECT_EQ(taxLine.substr(taxLine.find(percent) + percent.size(), c.taxLineHyphens),
              Hyphens(c.taxLineHyphens));
    // The check above proves that at least this many hyphens follow the percent text; this one
    // proves that they reach right up to the amount. For 8.75% the first hyphen is at index 57,
    // and 57 + 4 is 61, the 0-based place of column 62.
    EXPECT_EQ(taxLine.find_first_of('-') + c.taxLineHyphens, c.taxColumn - 1);

    EXPECT_EQ(lines[2], Blanks(10) + "Source Code " + Hyphens(39) + totals.Label7);
    EXPECT_EQ(lines[4], Blanks(10) + "TOTAL " + Hyphens(44) + Blanks(3) + totals.Label3);
    EXPECT_EQ(lines[0], Blanks(10) +
                            "Quantity: 12 copies at $9,999,999,999,999.99 (U.S.) per "
                            "copy ------    $1.00");
}

// Percent digits and hyphens share eight characters: "8.75" leaves four hyphens, "100.00" two and
// "9999.99" one. Beyond that each further character moves the tax one column: "10000.00" has
// eight, giving column 63, and the last case has 18, eleven more than "9999.99", giving 62 + 11 =
// 73.
INSTANTIATE_TEST_SUITE_P(FromShortToTooLong, PercentWidthTest,
                         ::testing::Values(PercentCase{0, 4, 62},       // 0.00%
                                           PercentCase{875, 4, 62},     // 8.75%
                                           PercentCase{1250, 3, 62},    // 12.50%
                                           PercentCase{10000, 2, 62},   // 100.00%
                                           PercentCase{999999, 1, 62},  // 9999.99%, the longest
                                           PercentCase{1000000, 1, 63},
                                           PercentCase{99999999999999999, 1, 73}));

}  // namespace
}  // namespace zentrova

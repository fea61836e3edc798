#include "core/TotalsComputation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/Editions.h"
#include "tests/support/RecordingDialogue.h"

namespace zentrova {
namespace {

using ::testing::ElementsAre;
using zentrova::testing::RecordingDialogue;

// The prices a build has when no option is set: nothing per copy, $25 for the source code, 8.00%.
const EditionPrices kDefaultPrices = zentrova::testing::FreeEdition().Prices;

struct TotalsCase {
    std::string copies;
    bool livesInNewYork;
    bool buysSourceCode;
    OrderTotals expected;
    EditionPrices prices = kDefaultPrices;
};

void PrintTo(const TotalsCase& c, std::ostream* os) {
    *os << "copies \"" << c.copies << "\", New York " << c.livesInNewYork << ", source code "
        << c.buysSourceCode << ", prices " << c.prices.UnitPriceCents << "/"
        << c.prices.SourceCodePriceCents << "/" << c.prices.SalesTaxPercentHundredths;
}

class ComputeTotalsTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(ComputeTotalsTest, GivesTheFourAmounts) {
    const TotalsCase& c = GetParam();
    const TotalsResult result =
        ComputeTotals(c.copies, c.livesInNewYork, c.buysSourceCode, c.prices);
    EXPECT_EQ(result.outcome, TotalsOutcome::Computed);
    EXPECT_EQ(result.totals.Label1, c.expected.Label1);
    EXPECT_EQ(result.totals.Label2, c.expected.Label2);
    EXPECT_EQ(result.totals.Label7, c.expected.Label7);
    EXPECT_EQ(result.totals.Label3, c.expected.Label3);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPairOfAnswers, ComputeTotalsTest,
    ::testing::Values(TotalsCase{"3", true, true, {"$0.00", "    0.00", "    25.00", "$25.00"}},
                      TotalsCase{"3", true, false, {"$0.00", "    0.00", "    0.00", "$0.00"}},
                      TotalsCase{"3", false, true, {"$0.00", "", "    25.00", "$25.00"}},
                      TotalsCase{"3", false, false, {"$0.00", "", "    0.00", "$0.00"}},
                      // Negative copies times a price of 0 is -0: no amount shows it.
                      TotalsCase{"-5", true, false, {"$0.00", "    0.00", "    0.00", "$0.00"}}));

// The table the window tests type in, each row in its edition.
class HandWorkedTotalsTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HandWorkedTotalsTest, GivesTheFourAmounts) {
    const testing::HandWorkedTotals& row = testing::HandWorkedTotalsTable().at(GetParam());
    const TotalsResult result =
        ComputeTotals(row.copies, row.livesInNewYork, row.buysSourceCode, row.edition.Prices);
    EXPECT_EQ(result.outcome, TotalsOutcome::Computed) << row.name;
    EXPECT_EQ(result.totals, row.totals) << row.name;
}

INSTANTIATE_TEST_SUITE_P(FreeAndPricedEditions, HandWorkedTotalsTest,
                         ::testing::Range(std::size_t{0}, testing::HandWorkedTotalsTable().size()));

struct RangeCase {
    std::string copies;
    TotalsOutcome outcome;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "copies \"" << c.copies << "\"";
}

class CopiesRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Single precision ends at 3.40282347e38: the numbers just inside compute, the ones just beyond
// are out of range, with either sign.
TEST_P(CopiesRangeTest, EndsWhereSinglePrecisionEnds) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(ComputeTotals(c.copies, true, true, kDefaultPrices).outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    AtTheEdge, CopiesRangeTest,
    ::testing::Values(RangeCase{"3.4028234e38", TotalsOutcome::Computed},
                      RangeCase{"-3.4028234e38", TotalsOutcome::Computed},
                      RangeCase{"3.4028235e38", TotalsOutcome::CopiesOutOfRange},
                      RangeCase{"-3.4028235e38", TotalsOutcome::CopiesOutOfRange}));

// An author's build: $19.95 a copy and for the source code, 7.50% tax.
const EditionPrices kAuthorPrices{
    .UnitPriceCents = 1995, .SourceCodePriceCents = 1995, .SalesTaxPercentHundredths = 750};
// Prices that put the tax on a half cent or just beside one.
constexpr EditionPrices Prices(std::int64_t unitCents, std::int64_t percentHundredths) {
    return {.UnitPriceCents = unitCents,
            .SourceCodePriceCents = 2500,
            .SalesTaxPercentHundredths = percentHundredths};
}

INSTANTIATE_TEST_SUITE_P(
    NonZeroPrices, ComputeTotalsTest,
    ::testing::Values(
        // 3 x 19.95 = 59.85; 7.50% of it is 4.48875, which rounds to 4.49.
        TotalsCase{"3", true, true, {"$59.85", "    4.49", "    19.95", "$84.29"}, kAuthorPrices},
        TotalsCase{"3", true, false, {"$59.85", "    4.49", "    0.00", "$64.34"}, kAuthorPrices},
        TotalsCase{"3", false, true, {"$59.85", "", "    19.95", "$79.80"}, kAuthorPrices},
        TotalsCase{"3", false, false, {"$59.85", "", "    0.00", "$59.85"}, kAuthorPrices},
        TotalsCase{"1", true, false, {"$19.95", "    1.50", "    0.00", "$21.45"}, kAuthorPrices},
        // Half a cent rounds up: 0.50% of $1.00, 5% of $0.30 and of $0.70 (0.7 is not exact in
        // binary, the half cent is still told).
        TotalsCase{"1", true, false, {"$1.00", "    0.01", "    0.00", "$1.01"}, Prices(100, 50)},
        TotalsCase{"3", true, true, {"$0.30", "    0.02", "    25.00", "$25.32"}, Prices(10, 500)},
        TotalsCase{"7", true, false, {"$0.70", "    0.04", "    0.00", "$0.74"}, Prices(10, 500)},
        // Just below and above half a cent.
        TotalsCase{"1", true, false, {"$1.00", "    0.00", "    0.00", "$1.00"}, Prices(100, 49)},
        TotalsCase{"1", true, false, {"$1.00", "    0.01", "    0.00", "$1.01"}, Prices(100, 51)},
        // 2.5 copies cost 49.875, shown $49.88; the tax is on the price as shown, 3.741, and the
        // total adds the unrounded price: 53.615, shown $53.62.
        TotalsCase{"2.5", true, false, {"$49.88", "    3.74", "    0.00", "$53.62"}, kAuthorPrices},
        // A tax in the thousands is read back from its label whole, commas and all.
        TotalsCase{"20",
                   true,
                   true,
                   {"$20,000.00", "    1,600.00", "    25.00", "$21,625.00"},
                   Prices(100000, 800)},
        TotalsCase{"100000",
                   true,
                   false,
                   {"$1,995,000.00", "    149,625.00", "    0.00", "$2,144,625.00"},
                   kAuthorPrices},
        // Negative copies give negative amounts, the tax rounded away from zero like a positive.
        TotalsCase{
            "-3", true, false, {"-$59.85", "    -4.49", "    0.00", "-$64.34"}, kAuthorPrices},
        // With nothing per copy the tax stays 0.00 whatever the percent.
        TotalsCase{
            "5",
            true,
            true,
            {"$0.00", "    0.00", "    19.95", "$19.95"},
            {.UnitPriceCents = 0, .SourceCodePriceCents = 1995, .SalesTaxPercentHundredths = 625}},
        // A million copies at $19.95 and 8.88%: the total of $21,721,585.00 lies beyond what single
        // precision holds to the dollar, and shows as its nearest value there.
        TotalsCase{"1e6",
                   true,
                   true,
                   {"$19,950,000.00", "    1,771,560.00", "    25.00", "$21,721,584.00"},
                   Prices(1995, 888)},
        // Near the limit of single precision: 1.5e38 copies at $2.00 with 8% tax and $25 come to
        // 3.24e38, below the largest single-precision number (3.4e38); the labels show the
        // single-precision values.
        TotalsCase{"1.5e38",
                   true,
                   true,
                   {"$300,000,000,549,775,575,777,803,994,281,145,270,272.00",
                    "    24,000,000,348,218,190,116,999,375,901,700,390,912.00", "    25.00",
                    "$323,999,993,292,090,164,525,426,961,202,626,428,928.00"},
                   Prices(200, 800)}));

TEST(ComputeTotals, AmountsBeyondSinglePrecisionAskNothingAndWriteNothing) {
    struct Case {
        const char* copies;
        EditionPrices prices;
    };
    // 1.6e38 copies at $2.00 cost 3.2e38, which single precision holds, but with 8% tax the total
    // would not fit; that counts whatever the answers, so nothing is asked. At 300% the tax itself
    // does not fit, and at $2.00 or $100.00 a copy the price does not.
    for (const Case& c : {Case{"1.6e38", Prices(200, 800)}, Case{"1.8e38", Prices(200, 0)},
                          Case{"1.2e38", Prices(100, 30000)}, Case{"1e37", Prices(10000, 0)}}) {
        for (const bool livesInNewYork : {true, false}) {
            RecordingDialogue dialogue(livesInNewYork, false);
            const TotalsResult result = ComputeTotals(c.copies, dialogue, c.prices);
            EXPECT_EQ(result.outcome, TotalsOutcome::CopiesOutOfRange) << c.copies;
            EXPECT_EQ(result.totals, OrderTotals{}) << c.copies;
            EXPECT_TRUE(dialogue.events.empty()) << c.copies;
        }
    }
}

TEST(ComputeTotals, WritesEachLabelAsSoonAsItsValueIsKnown) {
    RecordingDialogue dialogue(true, true);
    ComputeTotals("2", dialogue, kDefaultPrices);
    EXPECT_THAT(dialogue.events,
                ElementsAre("Label1=$0.00", "ask New York", "Label2=    0.00", "ask source code",
                            "Label7=    25.00", "Label3=$25.00"));
}

TEST(ComputeTotals, ANoToNewYorkWritesAnEmptyTaxLabel) {
    RecordingDialogue dialogue(false, false);
    ComputeTotals("2", dialogue, kDefaultPrices);
    EXPECT_THAT(dialogue.events, ElementsAre("Label1=$0.00", "ask New York", "Label2=",
                                             "ask source code", "Label7=    0.00", "Label3=$0.00"));
}

// The labels as the window shows them after the writes of one or more runs: each holds the last
// text written to it.
void Apply(const std::vector<std::string>& events, std::map<std::string, std::string>& labels) {
    for (const std::string& event : events) {
        const std::size_t equals = event.find('=');
        if (equals != std::string::npos) {
            labels[event.substr(0, equals)] = event.substr(equals + 1);
        }
    }
}

// The second run starts from the labels the first one filled differently: every one of them is
// written again, the tax label emptied rather than left at the first run's 0.00.
TEST(ComputeTotals, ARerunReplacesEveryLabelTheFirstRunFilled) {
    std::map<std::string, std::string> labels;
    RecordingDialogue first(true, true);
    ComputeTotals("1", first, kDefaultPrices);
    Apply(first.events, labels);
    ASSERT_EQ(labels, (std::map<std::string, std::string>{{"Label1", "$0.00"},
                                                          {"Label2", "    0.00"},
                                                          {"Label7", "    25.00"},
                                                          {"Label3", "$25.00"}}));

    RecordingDialogue second(false, false);
    ComputeTotals("1", second, kDefaultPrices);
    Apply(second.events, labels);
    EXPECT_EQ(
        labels,
        (std::map<std::string, std::string>{
            {"Label1", "$0.00"}, {"Label2", ""}, {"Label7", "    0.00"}, {"Label3", "$0.00"}}));
}

TEST(ComputeTotals, CopiesBeyondSinglePrecisionAskNothingAndWriteNothing) {
    for (const char* copies : {"3.5e38", "-3.5e38", "1e39", "1e400", "-1e400",
                               "99999999999999999999999999999999999999999"}) {
        RecordingDialogue dialogue(true, true);
        const TotalsResult result = ComputeTotals(copies, dialogue, kDefaultPrices);
        EXPECT_EQ(result.outcome, TotalsOutcome::CopiesOutOfRange) << copies;
        EXPECT_EQ(result.totals, OrderTotals{}) << copies;
        EXPECT_TRUE(dialogue.events.empty()) << copies;
    }
}

}  // namespace
}  // namespace zentrova

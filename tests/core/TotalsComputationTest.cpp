#include "core/TotalsComputation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RecordingDialogue.h"

namespace zentrova {
namespace {

using ::testing::ElementsAre;
using zentrova::testing::RecordingDialogue;

struct TotalsCase {
    std::string copies;
    bool livesInNewYork;
    bool buysSourceCode;
    OrderTotals expected;
};

void PrintTo(const TotalsCase& c, std::ostream* os) {
    *os << "copies \"" << c.copies << "\", New York " << c.livesInNewYork << ", source code "
        << c.buysSourceCode;
}

class ComputeTotalsTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(ComputeTotalsTest, GivesTheFourAmounts) {
    const TotalsCase& c = GetParam();
    const TotalsResult result = ComputeTotals(c.copies, c.livesInNewYork, c.buysSourceCode);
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
    EXPECT_EQ(ComputeTotals(c.copies, true, true).outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    AtTheEdge, CopiesRangeTest,
    ::testing::Values(RangeCase{"3.4028234e38", TotalsOutcome::Computed},
                      RangeCase{"-3.4028234e38", TotalsOutcome::Computed},
                      RangeCase{"3.4028235e38", TotalsOutcome::CopiesOutOfRange},
                      RangeCase{"-3.4028235e38", TotalsOutcome::CopiesOutOfRange}));

TEST(ComputeTotals, WritesEachLabelAsSoonAsItsValueIsKnown) {
    RecordingDialogue dialogue(true, true);
    ComputeTotals("2", dialogue);
    EXPECT_THAT(dialogue.events,
                ElementsAre("Label1=$0.00", "ask New York", "Label2=    0.00", "ask source code",
                            "Label7=    25.00", "Label3=$25.00"));
}

TEST(ComputeTotals, ANoToNewYorkWritesAnEmptyTaxLabel) {
    RecordingDialogue dialogue(false, false);
    ComputeTotals("2", dialogue);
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
    ComputeTotals("1", first);
    Apply(first.events, labels);
    ASSERT_EQ(labels, (std::map<std::string, std::string>{{"Label1", "$0.00"},
                                                          {"Label2", "    0.00"},
                                                          {"Label7", "    25.00"},
                                                          {"Label3", "$25.00"}}));

    RecordingDialogue second(false, false);
    ComputeTotals("1", second);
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
        const TotalsResult result = ComputeTotals(copies, dialogue);
        EXPECT_EQ(result.outcome, TotalsOutcome::CopiesOutOfRange) << copies;
        EXPECT_EQ(result.totals, OrderTotals{}) << copies;
        EXPECT_TRUE(dialogue.events.empty()) << copies;
    }
}

}  // namespace
}  // namespace zentrova

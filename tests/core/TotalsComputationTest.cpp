#include "core/TotalsComputation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zentrova {
namespace {

using testing::ElementsAre;

// Records the order in which labels are written and questions are asked.
class RecordingDialogue final : public TotalsDialogue {
  public:
    RecordingDialogue(bool livesInNewYork, bool buysSourceCode)
        : livesInNewYork_(livesInNewYork), buysSourceCode_(buysSourceCode) {}

    void WriteLabel(AmountLabel label, const std::string& text) override {
        static const char* const names[] = {"Label1", "Label2", "Label7", "Label3"};
        events.push_back(std::string(names[static_cast<int>(label)]) + "=" + text);
    }
    bool AskLivesInNewYork() override {
        events.emplace_back("ask New York");
        return livesInNewYork_;
    }
    bool AskBuysSourceCode() override {
        events.emplace_back("ask source code");
        return buysSourceCode_;
    }

    std::vector<std::string> events;

  private:
    bool livesInNewYork_;
    bool buysSourceCode_;
};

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

class ComputeTotalsTest : public testing::TestWithParam<TotalsCase> {};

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
    testing::Values(TotalsCase{"3", true, true, {"$0.00", "    0.00", "    25.00", "$25.00"}},
                    TotalsCase{"3", true, false, {"$0.00", "    0.00", "    0.00", "$0.00"}},
                    TotalsCase{"3", false, true, {"$0.00", "", "    25.00", "$25.00"}},
                    TotalsCase{"3", false, false, {"$0.00", "", "    0.00", "$0.00"}},
                    // No number at all, or a text that is not one, reads 0 copies.
                    TotalsCase{"", true, true, {"$0.00", "    0.00", "    25.00", "$25.00"}},
                    TotalsCase{"ten", false, false, {"$0.00", "", "    0.00", "$0.00"}},
                    // Negative copies times a price of 0 is -0: no amount shows it.
                    TotalsCase{"-5", true, false, {"$0.00", "    0.00", "    0.00", "$0.00"}},
                    TotalsCase{"-1e30", true, true, {"$0.00", "    0.00", "    25.00", "$25.00"}},
                    // The largest copies number that single precision holds still computes.
                    TotalsCase{
                        "3.4e38", true, true, {"$0.00", "    0.00", "    25.00", "$25.00"}}));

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

TEST(ComputeTotals, ARerunReplacesEveryLabel) {
    const TotalsResult first = ComputeTotals("1", true, true);
    const TotalsResult second = ComputeTotals("1", false, false);
    EXPECT_EQ(first.totals, (OrderTotals{"$0.00", "    0.00", "    25.00", "$25.00"}));
    EXPECT_EQ(second.totals, (OrderTotals{"$0.00", "", "    0.00", "$0.00"}));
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

#include "ui/order/ClickScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova::ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The order window's events as the scheduler sees them, with a log of the clicks that ran.
class ClickSchedulerTest : public testing::Test {
  protected:
    void Click(const std::string& button) {
        scheduler_.Click([this, button] { ran_.push_back(button); });
    }

    ClickScheduler scheduler_;
    std::vector<std::string> ran_;
};

TEST_F(ClickSchedulerTest, AClickWithNoLostFocusPendingRunsAtOnce) {
    Click("PrintReorder");
    EXPECT_THAT(ran_, ElementsAre("PrintReorder"));
    EXPECT_FALSE(scheduler_.LostFocusPending());
}

TEST_F(ClickSchedulerTest, ClicksWaitForThePendingLostFocusThenRunInTheirOrder) {
    scheduler_.LostFocusQueued();
    Click("Command1");
    Click("Cancel");
    EXPECT_THAT(ran_, IsEmpty());
    EXPECT_TRUE(scheduler_.LostFocusPending());

    scheduler_.LostFocusDone();
    EXPECT_THAT(ran_, ElementsAre("Command1", "Cancel"));
    EXPECT_FALSE(scheduler_.LostFocusPending());
}

TEST_F(ClickSchedulerTest, ClicksWaitUntilTheLastOfSeveralLostFocusHasRun) {
    scheduler_.LostFocusQueued();
    scheduler_.LostFocusQueued();
    Click("PrintReorder");
    scheduler_.LostFocusDone();
    EXPECT_THAT(ran_, IsEmpty());
    scheduler_.LostFocusDone();
    EXPECT_THAT(ran_, ElementsAre("PrintReorder"));
}

TEST_F(ClickSchedulerTest, AClickRunsOnceOnly) {
    scheduler_.LostFocusQueued();
    Click("Command2");
    scheduler_.LostFocusDone();
    scheduler_.LostFocusQueued();
    scheduler_.LostFocusDone();
    Click("Cancel");
    EXPECT_THAT(ran_, ElementsAre("Command2", "Cancel"));
}

// A waiting click that takes the focus out of Text1 again queues another LostFocus: the clicks
// after it wait for that one too.
TEST_F(ClickSchedulerTest, AWaitingClickThatLeavesText1AgainHoldsTheClicksAfterIt) {
    scheduler_.LostFocusQueued();
    scheduler_.Click([this] {
        ran_.emplace_back("Command1");
        scheduler_.LostFocusQueued();
        Click("Cancel");
    });
    scheduler_.LostFocusDone();
    EXPECT_THAT(ran_, ElementsAre("Command1"));
    scheduler_.LostFocusDone();
    EXPECT_THAT(ran_, ElementsAre("Command1", "Cancel"));
}

// A click onto a window that was not active can leave Text1 before the window reports it: the
// scheduler lets it be noticed first, and the click waits for that LostFocus as for any other.
TEST(ClickSchedulerNoticingTest, ALeaveNoticedAsTheClickComesHoldsTheClick) {
    std::vector<std::string> ran;
    ClickScheduler* scheduler = nullptr;
    int unreportedLeaves = 1;
    ClickScheduler clicks([&] {
        for (; unreportedLeaves > 0; --unreportedLeaves) {
            scheduler->LostFocusQueued();
        }
    });
    scheduler = &clicks;
    clicks.Click([&] { ran.emplace_back("PrintReorder"); });
    EXPECT_THAT(ran, IsEmpty());
    clicks.Click([&] { ran.emplace_back("Cancel"); });
    EXPECT_THAT(ran, IsEmpty());
    clicks.LostFocusDone();
    EXPECT_THAT(ran, ElementsAre("PrintReorder", "Cancel"));
    clicks.Click([&] { ran.emplace_back("Command1"); });  // nothing left to notice
    EXPECT_THAT(ran, ElementsAre("PrintReorder", "Cancel", "Command1"));
}

}  // namespace
}  // namespace zentrova::ui

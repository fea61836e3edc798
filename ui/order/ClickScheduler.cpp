/*
 * Counts the LostFocus handlers still to run and holds clicks back until the count is zero.
 */
#include "ui/order/ClickScheduler.h"

#include <utility>

namespace zentrova::ui {

void ClickScheduler::LostFocusQueued() {
    ++pendingLostFocus_;
}

void ClickScheduler::LostFocusDone() {
    if (--pendingLostFocus_ == 0) {
        std::vector<std::function<void()>> clicks;
        // Swapped out first, so that a click which defers another does not change the list being
        // walked.
        clicks.swap(deferredClicks_);
        for (const auto& click : clicks) {
            click();
        }
    }
}

void ClickScheduler::Click(std::function<void()> click) {
    if (noticeLeave_) {
        noticeLeave_();
    }
    if (pendingLostFocus_ > 0) {
        deferredClicks_.push_back(std::move(click));
        return;
    }
    click();
}

}  // namespace zentrova::ui

#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zentrova::ui {

// Keeps the clicks of the order window's buttons in the order of events while Text1's
// LostFocus is still to run or is asking its questions: the handler runs once the focus has
// arrived, and an access key's click comes on a timer, so a click can arrive in between. Such a
// click waits until every pending LostFocus has run, then runs, in the order the clicks came.
class ClickScheduler {
  public:
    // noticeLeave runs before each click decides: a leave that has happened but was not yet
    // reported is queued then, and the click waits for it.
    explicit ClickScheduler(std::function<void()> noticeLeave = {})
        : noticeLeave_(std::move(noticeLeave)) {}

    // A LostFocus has been queued; clicks wait until it has run.
    void LostFocusQueued();
    // The LostFocus queued first has run; when none is left the waiting clicks run.
    void LostFocusDone();

    // Runs the click now, or after the pending LostFocus handlers.
    void Click(std::function<void()> click);

    bool LostFocusPending() const { return pendingLostFocus_ > 0; }

  private:
    std::function<void()> noticeLeave_;
    int pendingLostFocus_ = 0;
    std::vector<std::function<void()>> deferredClicks_;
};

}  // namespace zentrova::ui

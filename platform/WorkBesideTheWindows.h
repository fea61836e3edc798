#pragma once

#include <chrono>
#include <functional>

namespace zentrova::platform {

// Runs work on a thread of its own while the calling (user-interface) thread keeps handling
// its events in a local event loop that leaves user input waiting: windows keep painting, and
// keys and clicks reach them only once the work has ended. Returns true when the work ended
// within the limit; false when it did not, in which case the work goes on alone and must own
// everything it touches. An exception that ends the work in time is thrown again here, on the
// calling thread. Without an application object the work simply runs here.
//
// When the program ends while the work runs (HurryWorkBesideTheWindows called before its event
// loops are told to stop, or exit() called, as Qt does when the display is lost), ending.hurry
// is called once and the program waits up to ending.limit more for the work, no longer than the
// limit.
struct WhenProgramEnds {
    std::function<void()> hurry;
    std::chrono::milliseconds limit{0};
};
bool WorkBesideTheWindows(std::function<void()> work, std::chrono::milliseconds limit,
                          WhenProgramEnds ending = {});

// The program is ending: the work going on now, if any, is hurried. From the window thread.
void HurryWorkBesideTheWindows();

}  // namespace zentrova::platform

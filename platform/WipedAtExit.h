#pragma once

#include <functional>

namespace zentrova::platform {

// While it lives, what holds the card is also wiped when the program ends by exit() (as Qt
// does when the display is lost), which unwinds no stack, so that no destructor would run: the
// wipe then runs from an exit handler. On a normal end the owner wipes in its destructor, and
// this guard's wipe never runs. From the window thread.
class WipedAtExit {
  public:
    explicit WipedAtExit(std::function<void()> wipe);
    ~WipedAtExit();
    WipedAtExit(const WipedAtExit&) = delete;
    WipedAtExit& operator=(const WipedAtExit&) = delete;

  private:
    std::function<void()> wipe_;
};

}  // namespace zentrova::platform

#pragma once

namespace zentrova::platform {

// Shows the hourglass as the application-wide pointer for as long as it lives, and puts the
// normal pointer back however the scope is left, a thrown failure included.
class BusyPointer {
  public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace zentrova::platform

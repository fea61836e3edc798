#pragma once

#include "platform/Clock.h"

namespace zentrova::testing {

// A clock that always reads the date it was given.
class FixedClock final : public platform::Clock {
  public:
    explicit FixedClock(CalendarDate today) : today_(today) {}
    CalendarDate Today() const override { return today_; }
    void Set(CalendarDate today) { today_ = today; }

  private:
    CalendarDate today_;
};

}  // namespace zentrova::testing

/*
 * Lets callers take today's date from whichever implementation they hold.
 */
#pragma once

#include "core/CalendarDate.h"

namespace zentrova::platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual CalendarDate Today() const = 0;
};

}  // namespace zentrova::platform

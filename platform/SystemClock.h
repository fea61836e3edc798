#pragma once

#include "platform/Clock.h"

namespace zentrova::platform {

// Today's date in the local time zone.
class SystemClock final : public Clock {
  public:
    CalendarDate Today() const override;
};

}  // namespace zentrova::platform

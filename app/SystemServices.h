#pragma once

#include "platform/QtMessageBoxService.h"
#include "platform/SystemClock.h"
#include "print/cups/CupsPrintService.h"

namespace zentrova::app {

// The services the program runs on outside of tests: Qt's message boxes, the system's clock
// and the default printer through CUPS.
struct SystemServices {
    platform::QtMessageBoxService messageBoxes;
    platform::SystemClock clock;
    print::CupsPrintService printer;
};

}  // namespace zentrova::app

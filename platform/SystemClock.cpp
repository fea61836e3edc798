/*
 * Converts Qt's current date to a CalendarDate.
 */
#include "platform/SystemClock.h"

#include <QDate>

namespace zentrova::platform {

CalendarDate SystemClock::Today() const {
    // Read once, so that the three parts agree across midnight.
    const QDate today = QDate::currentDate();
    return CalendarDate{today.year(), static_cast<unsigned>(today.month()),
                        static_cast<unsigned>(today.day())};
}

}  // namespace zentrova::platform

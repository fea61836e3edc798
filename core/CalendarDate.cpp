/*
 * Formats a date as three two-digit fields joined by hyphens.
 */
#include "core/CalendarDate.h"

#include <cstdio>

namespace zentrova {

std::string FormatDate(const CalendarDate& date) {
    // A negative year still gives 0 to 99: -1 becomes (-1 + 100) % 100 = 99.
    const int yearOfCentury = ((date.year % 100) + 100) % 100;
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%02d", date.month % 100, date.day % 100,
                  yearOfCentury);
    return text;
}

}  // namespace zentrova

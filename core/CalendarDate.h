#pragma once

#include <string>

namespace zentrova {

struct CalendarDate {
    int year = 1970;
    unsigned month = 1;  // 1 to 12
    unsigned day = 1;    // 1 to 31
};

// "mm-dd-yy": always eight characters with leading zeros; 13 March 1998 gives 03-13-98.
std::string FormatDate(const CalendarDate& date);

}  // namespace zentrova

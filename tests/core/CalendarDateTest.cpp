/*
 * Checks that FormatDate writes month, day and two-digit year, joined by hyphens.
 */
#include "core/CalendarDate.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

TEST(FormatDate, IsAlwaysEightCharactersWithLeadingZeros) {
    struct Case {
        CalendarDate date;
        const char* expected;
    };
    // Dates are given as year, month, day; 2000 and 2001 must keep their zeros as "00" and "01".
    const Case cases[] = {
        {{1998, 3, 13}, "03-13-98"}, {{2001, 2, 1}, "02-01-01"},  {{2026, 12, 31}, "12-31-26"},
        {{2000, 1, 1}, "01-01-00"},  {{1999, 10, 9}, "10-09-99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDate(c.date), c.expected);
    }
}

}  // namespace
}  // namespace zentrova

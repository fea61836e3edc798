#pragma once

#include <string>
#include <vector>

#include "core/CalendarDate.h"
#include "core/Edition.h"
#include "core/OrderDetails.h"
#include "core/OrderTotals.h"

namespace zentrova {

// The printed order form, top to bottom, one text per line (an empty text is an empty line).
// 49 lines with no option set, one more per payment or delivery flag, four more for the card
// block. Field texts are inserted as typed, except that a line break or other control
// character in a field (C0, DEL, C1 such as NEL, U+2028 and U+2029) prints as one blank
// (a CR LF pair as one), so that the form's lines
// and columns stand whatever was pasted into a box.
//
// The tax and source-code amounts begin in column 62 and the total in column 64 whatever the
// prices: a longer percent on the tax line takes hyphens from the run before its amount. At
// least one hyphen stays; a percent too long even for that pushes the tax amount to the right
// rather than cutting any text.
std::vector<std::string> BuildOrderFormLines(const OrderDetails& details, const OrderTotals& totals,
                                             const CalendarDate& today, const Edition& edition);

}  // namespace zentrova

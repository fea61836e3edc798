#pragma once

#include <string>
#include <vector>

#include "core/BuildTexts.h"
#include "core/CalendarDate.h"
#include "core/OrderDetails.h"
#include "core/OrderTotals.h"

namespace zentrova {

// The printed order form, top to bottom, one text per line (an empty text is an empty line).
// 49 lines with no option set, one more per payment or delivery flag, four more for the card
// block. Field texts are inserted as typed, except that a line break or other control
// character in a field (C0, DEL, C1 such as NEL, U+2028 and U+2029) prints as one blank
// (a CR LF pair as one), so that the form's lines
// and columns stand whatever was pasted into a box.
std::vector<std::string> BuildOrderFormLines(const OrderDetails& details, const OrderTotals& totals,
                                             const CalendarDate& today,
                                             const BuildTexts& texts = BuildTexts::Configured());

}  // namespace zentrova

#pragma once

#include <string>
#include <vector>

#include "core/CalendarDate.h"
#include "core/Edition.h"
#include "core/OrderDetails.h"
#include "core/OrderTotals.h"

namespace zentrova::testing {

// A whole VISA order on 3 1/2 inch diskettes, as a buyer would type it into the edition's window
// (55 printed lines); its amounts are HandWorked(edition).visaOrderTotals.
OrderDetails VisaOrder(const Edition& edition);
inline constexpr CalendarDate kPrintDay{2026, 12, 22};
// kPrintDay as the form prints it.
inline constexpr const char* kPrintDayAsPrinted = "12-22-26";
// The printed form of VisaOrder() with its hand-worked amounts, for FreeEdition() or
// PricedEdition(), dated with the text given. Written out line by line from the form's layout,
// never built by BuildOrderFormLines: a fault of the builder shows in every test that compares a
// printed document with it.
std::vector<std::string> VisaOrderForm(const Edition& edition,
                                       const std::string& printedDate = kPrintDayAsPrinted);

}  // namespace zentrova::testing

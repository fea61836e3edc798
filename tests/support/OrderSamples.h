#pragma once

#include <string>

#include "core/CalendarDate.h"
#include "core/Edition.h"
#include "core/OrderDetails.h"
#include "core/OrderTotals.h"

namespace zentrova::testing {

// A whole VISA order on 3 1/2 inch diskettes, as a buyer would type it into the edition's window
// (55 printed lines).
OrderDetails VisaOrder(const Edition& edition);
// The amounts the order window shows for it with the edition's prices: New York, with the
// source code.
OrderTotals VisaOrderTotals(const Edition& edition);
inline constexpr CalendarDate kPrintDay{2026, 12, 22};

// The order as the window holds it when nothing has been typed yet, with the given service web
// address in Original.
OrderDetails StartingOrder(const std::string& serviceWebAddress);

// The fixed parts of the fee lines as the prices print them: the quantity line's text after the
// copies (" copies at $0.00 (U.S.) per copy ------    ") and the tax line up to its amount,
// which begins in column 62.
std::string PerCopyText(const EditionPrices& prices);
std::string TaxLineBeforeAmount(const EditionPrices& prices);

}  // namespace zentrova::testing

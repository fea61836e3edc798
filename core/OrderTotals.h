#pragma once

#include <string>

namespace zentrova {

// The four amounts as the order window shows them; all empty until the first computation.
struct OrderTotals {
    std::string Label1;  // price of the copies, "$#,##0.00"
    std::string Label2;  // sales tax, "    #,##0.00", empty outside New York
    std::string Label7;  // source-code charge, "    #,##0.00"
    std::string Label3;  // total, "$#,##0.00"

    bool operator==(const OrderTotals&) const = default;
};

}  // namespace zentrova

/*
 * Supplies one filled-in order and the totals that belong to it, as fixed data for the print
 * tests.
 */
#include "tests/print/OrderSamples.h"

#include "core/BuildTexts.h"

namespace zentrova::testing {

OrderDetails VisaOrder() {
    OrderDetails d;
    d.Company = "Acme Widgets";
    d.FirstName = "Zoë";
    d.LastName = "Müller";
    d.CompuserveMem = "zoe@example.com";
    d.Address = "12 Harbour Street";
    d.City = "Albany";
    d.State = "NY";
    d.Zip = "12207";
    d.DayPhone = "518 555 0100";
    d.FaxPhone = "518 555 0101";
    d.Text1 = "3";
    d.Option1 = true;
    d.Option4[2] = true;
    d.CardName = "ZOE MULLER";
    d.CardNum = "4111 1111 1111 1111";
    d.CardExp = "09/29";
    // Built from the configured address, so the sample follows the build's texts.
    d.Original = "For Credit Card orders, Visit " + BuildTexts::Configured().ServiceWebAddress;
    d.Comments1 = "Please send the manual too.";
    return d;
}

OrderTotals VisaOrderTotals() {
    // Amounts are ready-made text, leading spaces included: 0.00 + 0.00 + 25.00 = 25.00.
    return {"$0.00", "    0.00", "    25.00", "$25.00"};
}

}  // namespace zentrova::testing

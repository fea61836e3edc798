/*
 * Builds order data for the tests. VisaOrder() returns an order with its fields typed in, and
 * VisaOrderForm() turns that same order into printed lines with BuildOrderFormLines(), passing in
 * hand-worked totals. StartingOrder() stands apart and returns the prompts an untouched order
 * holds.
 */
#include "tests/support/OrderSamples.h"

#include "core/OrderFormDocument.h"
#include "tests/support/Editions.h"

namespace zentrova::testing {

OrderDetails VisaOrder(const Edition& edition) {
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
    // The index counts from zero, so this sets the third element. The hand-worked totals belong to
    // these choices and have to change with them.
    d.Option4[2] = true;
    d.CardName = "ZOE MULLER";
    d.CardNum = "4111 1111 1111 1111";
    d.CardExp = "09/29";
    d.Original = "For Credit Card orders, Visit " + edition.Texts.ServiceWebAddress;
    d.Comments1 = "Please send the manual too.";
    return d;
}

// The amounts come from HandWorked(), not from a computation, so an error in computing totals
// cannot slip into the expected form.
std::vector<std::string> VisaOrderForm(const Edition& edition, CalendarDate day) {
    return BuildOrderFormLines(VisaOrder(edition), HandWorked(edition).visaOrderTotals, day,
                               edition);
}

OrderDetails StartingOrder(const std::string& serviceWebAddress) {
    OrderDetails d;
    d.Company = "Company";
    d.FirstName = "First Name";
    d.LastName = "Last Name";
    d.CompuserveMem = "Compuserve, AOL, Internet, or MCI Mail Address (If Member)";
    d.Address = "Address";
    d.City = "City";
    d.State = "State/Country";
    d.Zip = "Zip";
    d.DayPhone = "Day Phone With Area Code";
    d.FaxPhone = "Fax Phone With Area Code";
    d.CardName = "Name As It Appears On Credit Card";
    d.CardNum = "Credit Card Number";
    d.CardExp = "Card Expiration";
    d.Original = "For Credit Card orders, Visit " + serviceWebAddress;
    d.Comments1 = "Comments, Suggestions, Bugs?";
    return d;
}

}  // namespace zentrova::testing

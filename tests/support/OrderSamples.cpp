#include "tests/support/OrderSamples.h"

#include <cstdio>
#include <cstdlib>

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
    d.Option4[2] = true;
    d.CardName = "ZOE MULLER";
    d.CardNum = "4111 1111 1111 1111";
    d.CardExp = "09/29";
    d.Original = "For Credit Card orders, Visit " + edition.Texts.ServiceWebAddress;
    d.Comments1 = "Please send the manual too.";
    return d;
}

namespace {

// What the two editions print where the form takes an edition's texts and prices, and
// VisaOrder()'s hand-worked amounts (Editions.cpp works them out).
struct EditionOnTheForm {
    std::string payee;
    std::string addressLines[3];
    std::string webAddress;
    std::string perCopy;     // the unit price as the quantity line gives it
    std::string taxPercent;  // as the tax line gives it
    std::string price, tax, sourceCode, total;
};

const EditionOnTheForm& OnTheForm(const Edition& edition) {
    static const EditionOnTheForm free{
        "Zentrova Software",
        {"1200 Example Avenue, Suite 4", "Springfield, NY 12345", "USA"},
        "www.palvarin.example.com",
        "$0.00",
        "8.00",
        "$0.00",
        "    0.00",
        "    25.00",
        "$25.00",
    };
    static const EditionOnTheForm priced{
        "Kowalczyk-Vandenberghe Software Consultancy International GmbH & Co. KG",
        {"Am Sandtorkai 7", "20457 Hamburg", "GERMANY"},
        "www.card-orders.example.org",
        "$19.95",
        "6.25",
        "$59.85",
        "    3.74",
        "    7.50",
        "$71.09",
    };
    if (&edition == &FreeEdition()) {
        return free;
    }
    if (&edition == &PricedEdition()) {
        return priced;
    }
    std::fputs("VisaOrderForm: no hand-written form for this edition\n", stderr);
    std::abort();
}

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

}  // namespace

std::vector<std::string> VisaOrderForm(const Edition& edition, const std::string& printedDate) {
    const EditionOnTheForm& e = OnTheForm(edition);
    const std::string rule = Blanks(6) + std::string(65, '-');
    const std::string shortRule = Blanks(64) + std::string(6, '-');
    return {
        "",
        Blanks(15) + "Zentrova! SINGLE USER ORDER FORM  " + printedDate,
        Blanks(6) + std::string(64, '-'),
        Blanks(6) + "All lines of this form must be completed in full for us to",
        Blanks(6) + "process your order. NO C.O.D. ORDERS. Make checks/money orders",
        Blanks(6) + "payable to " + e.payee + " & remit to:",
        "",
        Blanks(29) + e.payee,
        Blanks(29) + e.addressLines[0],
        Blanks(29) + e.addressLines[1],
        Blanks(29) + e.addressLines[2],
        "",
        rule,
        Blanks(6) + "Zentrova! REGISTRATION FEE:",
        "",
        Blanks(10) + "Quantity: 3 copies at " + e.perCopy + " (U.S.) per copy ------    " + e.price,
        Blanks(12) + "New York State residents add " + e.taxPercent + "% sales tax ----" + e.tax,
        Blanks(10) + "Source Code " + std::string(39, '-') + e.sourceCode,
        shortRule,
        Blanks(10) + "TOTAL " + std::string(44, '-') + Blanks(3) + e.total,
        shortRule,
        "",
        Blanks(21) + "VISA Payment" + Blanks(33) + "( X )",
        "",
        Blanks(18) + "Name On Card" + Blanks(10) + "ZOE MULLER",
        Blanks(18) + "Card Number:" + Blanks(10) + "4111 1111 1111 1111",
        Blanks(18) + "Card Expiration Date: 09/29",
        "",
        Blanks(21) + "3 1/2 Diskette" + Blanks(31) + "( X )",
        rule,
        "",
        Blanks(18) + "Acme Widgets",
        Blanks(18) + "Zoë Müller",
        Blanks(18) + "12 Harbour Street",
        Blanks(18) + "Albany, NY  12207",
        "",
        Blanks(18) + "zoe@example.com",
        "",
        Blanks(18) + "Day: 518 555 0100",
        Blanks(18) + "Fax: 518 555 0101",
        rule,
        "",
        Blanks(10) + "For Credit Card orders, Visit " + e.webAddress,
        "",
        Blanks(10) + "Please send the manual too.",
        rule,
        Blanks(6) + "Purchaser understands that Zentrova! is provided",
        Blanks(6) + "AS IS and without warranty of any kind, either express or implied.",
        Blanks(6) + "Upon registration.",
        "",
        Blanks(6) + "Purchaser's Printed Name: " + std::string(38, '_'),
        "",
        Blanks(21) + "Signature: " + std::string(38, '_'),
        "Order On-Line at: " + e.webAddress,
        "",
    };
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

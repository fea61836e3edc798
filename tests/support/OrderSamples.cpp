/*
 * Supplies one sample order and the printed form expected for it, so that tests can compare a real
 * document line by line. VisaOrder gives the input as typed and VisaOrderForm the result; the two
 * are written separately, and a value changed in one has to be changed in the other. The amounts
 * come from HandWorked and not from a calculation here.
 */
#include "tests/support/OrderSamples.h"

#include "tests/support/Editions.h"

namespace zentrova::testing {

OrderDetails VisaOrder(const Edition& edition) {
    OrderDetails d;
    d.Company = "Acme Widgets";
    // The form expects these letters unchanged. In UTF-8 they take more bytes than characters: Zoë
    // is three letters in four bytes.
    d.FirstName = "Zoë";
    d.LastName = "Müller";
    d.CompuserveMem = "zoe@example.com";
    d.Address = "12 Harbour Street";
    d.City = "Albany";
    d.State = "NY";
    d.Zip = "12207";
    d.DayPhone = "518 555 0100";
    d.FaxPhone = "518 555 0101";
    // The copies as typed, printed after "Quantity:" on the form. The hand-worked amounts assume
    // this 3, so another number needs them worked out again.
    d.Text1 = "3";
    d.Option1 = true;
    d.Option4[2] = true;
    d.CardName = "ZOE MULLER";
    d.CardNum = "4111 1111 1111 1111";
    d.CardExp = "09/29";
    // VisaOrderForm builds the same sentence from the edition's address, so both follow the
    // edition.
    d.Original = "For Credit Card orders, Visit " + edition.Texts.ServiceWebAddress;
    d.Comments1 = "Please send the manual too.";
    return d;
}

namespace {

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

}  // namespace

std::vector<std::string> VisaOrderForm(const Edition& edition, const std::string& printedDate) {
    // The edition's texts as configured, its prices and the order's amounts as worked out by
    // hand (HandWorked, Editions.cpp).
    const EditionTexts& e = edition.Texts;
    // Stops the program unless the edition is the very object returned by FreeEdition() or
    // PricedEdition(); a copy does not do.
    const HandWorkedPrices& prices = HandWorked(edition);
    const OrderTotals& t = prices.visaOrderTotals;
    // This rule has 65 dashes, while the one under the title has 64 and is written out separately.
    const std::string rule = Blanks(6) + std::string(65, '-');
    const std::string shortRule = Blanks(64) + std::string(6, '-');
    // Lines are compared as whole texts, so the blank ones at the start and end count too. Amounts
    // bring their own leading blanks: the source code line has 10 + 12 + 39 = 61 characters before
    // Label7, which thus begins in column 62 like the tax amount.
    return {
        "",
        Blanks(15) + "Zentrova! SINGLE USER ORDER FORM  " + printedDate,
        Blanks(6) + std::string(64, '-'),
        Blanks(6) + "All lines of this form must be completed in full for us to",
        Blanks(6) + "process your order. NO C.O.D. ORDERS. Make checks/money orders",
        Blanks(6) + "payable to " + e.PayeeName + " & remit to:",
        "",
        Blanks(29) + e.PayeeName,
        Blanks(29) + e.PayeeAddressLines[0],
        Blanks(29) + e.PayeeAddressLines[1],
        Blanks(29) + e.PayeeAddressLines[2],
        "",
        rule,
        Blanks(6) + "Zentrova! REGISTRATION FEE:",
        "",
        Blanks(10) + "Quantity: 3" + prices.perCopyText + t.Label1,
        prices.taxLineBeforeAmount + t.Label2,
        Blanks(10) + "Source Code " + std::string(39, '-') + t.Label7,
        shortRule,
        Blanks(10) + "TOTAL " + std::string(44, '-') + Blanks(3) + t.Label3,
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
        Blanks(10) + "For Credit Card orders, Visit " + e.ServiceWebAddress,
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
        "Order On-Line at: " + e.ServiceWebAddress,
        "",
    };
}

}  // namespace zentrova::testing

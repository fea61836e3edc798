/*
 * Checks the printed order form as the list of lines that BuildOrderFormLines returns. Each test
 * starts from StartingOrder, changes the fields it is about, builds the lines with a fixed date
 * and fixed edition texts, and compares them by index, length or column. Indexes count from 0 and
 * columns from 1. Without flags the form has 49 lines; a payment line goes in at index 22, so the
 * lines after it move down and their indexes hold only for the flags that test sets.
 */
#include "core/OrderFormDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/Editions.h"

namespace zentrova {
namespace {

using Lines = std::vector<std::string>;

const EditionTexts kTexts{"Acme Payee",
                          {"1 Example Road", "Exampleville, NY 10001", "USA"},
                          "www.service.example.com",
                          "Copyright Acme"};
// Prints as 03-13-98: the month needs its leading zero, and a day above 12 shows up a swap of
// month and day.
const CalendarDate kMarch13th1998{1998, 3, 13};

// The order as the window holds it when nothing has been typed yet.
OrderDetails StartingOrder() {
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
    // The web address is part of the order's own text here, so a test that changes the edition's
    // address does not change this field.
    d.Original = "For Credit Card orders, Visit " + kTexts.ServiceWebAddress;
    d.Comments1 = "Comments, Suggestions, Bugs?";
    return d;
}

// The amounts for copies, tax, source code and total, in that order. The leading blanks of the tax
// and source code amounts belong to the texts and count in the columns.
const OrderTotals kComputed{"$0.00", "    0.00", "    25.00", "$25.00"};

// Without totals the four amounts are empty, as before any computation. The prices still come from
// the free edition, which gives the form its $0.00 per copy and 8.00%.
Lines Build(const OrderDetails& details, const OrderTotals& totals = {}) {
    return BuildOrderFormLines(details, totals, kMarch13th1998,
                               Edition{kTexts, zentrova::testing::FreeEdition().Prices});
}

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

// The line that holds `text`; fails the test when none does.
std::string LineWith(const Lines& lines, const std::string& text) {
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The test goes on after the failure, so the end iterator must not be dereferenced below.
    EXPECT_NE(it, lines.end()) << "no line holds \"" << text << "\"";
    return it == lines.end() ? std::string() : *it;
}

// 1-based column at which `text` starts in the line holding `anchor`.
std::size_t ColumnOf(const Lines& lines, const std::string& anchor, const std::string& text) {
    const std::string line = LineWith(lines, anchor);
    // The search begins at the anchor, so the same text further left is passed over. With no match
    // the result is 0, which equals no 1-based column.
    const auto pos = line.find(text, line.find(anchor));
    return pos == std::string::npos ? 0 : pos + 1;
}

TEST(OrderFormDocument, StartingOrderHasTheFortyNineLinesInOrder) {
    const Lines lines = Build(StartingOrder());
    // 65 dashes, one more than the rule under the title, which is written out separately below.
    const std::string rule = Blanks(6) + std::string(65, '-');
    const std::string shortRule = Blanks(64) + "------";
    const Lines expected = {
        "",
        Blanks(15) + "Zentrova! SINGLE USER ORDER FORM  03-13-98",
        Blanks(6) + std::string(64, '-'),
        Blanks(6) + "All lines of this form must be completed in full for us to",
        Blanks(6) + "process your order. NO C.O.D. ORDERS. Make checks/money orders",
        Blanks(6) + "payable to Acme Payee & remit to:",
        "",
        Blanks(29) + "Acme Payee",
        Blanks(29) + "1 Example Road",
        Blanks(29) + "Exampleville, NY 10001",
        Blanks(29) + "USA",
        "",
        rule,
        Blanks(6) + "Zentrova! REGISTRATION FEE:",
        "",
        Blanks(10) + "Quantity:  copies at $0.00 (U.S.) per copy ------    ",
        Blanks(12) + "New York State residents add 8.00% sales tax ----",
        Blanks(10) + "Source Code " + std::string(39, '-'),
        shortRule,
        Blanks(10) + "TOTAL " + std::string(44, '-') + "   ",
        shortRule,
        "",
        "",
        rule,
        "",
        Blanks(18) + "Company",
        Blanks(18) + "First Name Last Name",
        Blanks(18) + "Address",
        Blanks(18) + "City, State/Country  Zip",
        "",
        Blanks(18) + "Compuserve, AOL, Internet, or MCI Mail Address (If Member)",
        "",
        Blanks(18) + "Day: Day Phone With Area Code",
        Blanks(18) + "Fax: Fax Phone With Area Code",
        rule,
        "",
        Blanks(10) + "For Credit Card orders, Visit www.service.example.com",
        "",
        Blanks(10) + "Comments, Suggestions, Bugs?",
        rule,
        Blanks(6) + "Purchaser understands that Zentrova! is provided",
        Blanks(6) + "AS IS and without warranty of any kind, either express or implied.",
        Blanks(6) + "Upon registration.",
        "",
        Blanks(6) + "Purchaser's Printed Name: " + std::string(38, '_'),
        "",
        Blanks(21) + "Signature: " + std::string(38, '_'),
        "Order On-Line at: www.service.example.com",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[16].size(), 61u);  // ends after its fixed characters without a tax
    EXPECT_EQ(lines[17].size(), 61u);
    // 10 blanks, "TOTAL " (6), 44 dashes and 3 blanks make 63, so a total would start in column
    // 64.
    EXPECT_EQ(lines[19].size(), 63u);
}

struct FlagCase {
    const char* name;
    // In the order check, other, VISA, MasterCard, as Option4 holds them.
    std::array<bool, 4> payment;
    bool diskette35, diskette525, email;
    std::size_t lineCount;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlagCase; without it a failure would show the raw bytes of the case.
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

// The leading :: is needed: inside zentrova a plain testing would name zentrova::testing.
class LineCountTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(LineCountTest, FollowsTheSetFlags) {
    const FlagCase& c = GetParam();
    OrderDetails details = StartingOrder();
    details.Option4 = c.payment;
    details.Option1 = c.diskette35;
    details.Option2 = c.diskette525;
    details.Option3 = c.email;
    EXPECT_EQ(Build(details, kComputed).size(), c.lineCount);
}

// Each flag adds one line to the 49, and a card payment adds four more: the three card lines and a
// blank one. VISA alone gives 49 + 1 + 4 = 54. Both cards share one block, so they give 49 + 2 + 4
// = 55, and all seven flags give 49 + 7 + 4 = 60.
INSTANTIATE_TEST_SUITE_P(
    Combinations, LineCountTest,
    ::testing::Values(
        FlagCase{"none", {}, false, false, false, 49},
        FlagCase{"check", {true, false, false, false}, false, false, false, 50},
        FlagCase{"other_email", {false, true, false, false}, false, false, true, 51},
        FlagCase{"visa", {false, false, true, false}, false, false, false, 54},
        FlagCase{"mastercard_35", {false, false, false, true}, true, false, false, 55},
        FlagCase{"only_525", {}, false, true, false, 50},
        FlagCase{"visa_and_mastercard", {false, false, true, true}, false, false, false, 55},
        FlagCase{"every_flag", {true, true, true, true}, true, true, true, 60}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

TEST(OrderFormDocument, ColumnsStandWhereTheFormPutsThem) {
    OrderDetails details = StartingOrder();
    // Every flag is set so that each optional line is there to be measured.
    details.Option4 = {true, true, true, true};
    details.Option1 = details.Option2 = details.Option3 = true;
    details.Text1 = "12";
    const Lines lines = Build(details, kComputed);

    EXPECT_EQ(lines[1].size(), 57u);
    EXPECT_EQ(ColumnOf(lines, "SINGLE USER", "03-13-98"), 50u);
    EXPECT_EQ(ColumnOf(lines, "sales tax", "    0.00"), 62u);
    EXPECT_EQ(ColumnOf(lines, "Source Code", "    25.00"), 62u);
    EXPECT_EQ(ColumnOf(lines, "TOTAL", "$25.00"), 64u);
    // The price per copy is $0.00 too, so the amount is the last match on the line. The number of
    // copies pushes it right: column 64 with none typed, 66 with "12".
    EXPECT_EQ(LineWith(lines, "Quantity:").rfind("$0.00") + 1, 64u + details.Text1.size());
    for (const char* option : {"Check Enclosed", "VISA Payment", "MasterCard Payment",
                               "3 1/2 Diskette", "5 1/4 Diskette", "E-Mail Delivery"}) {
        EXPECT_EQ(ColumnOf(lines, option, "( X )"), 67u) << option;
    }
    // This mark stands one column further right than the others, so it is checked outside the
    // loop.
    EXPECT_EQ(ColumnOf(lines, "other Enclosed", "( X )"), 68u);
    EXPECT_EQ(ColumnOf(lines, "Name On Card", "Name As"), 41u);
    EXPECT_EQ(ColumnOf(lines, "Card Number:", "Credit Card Number"), 41u);
    // The label itself begins with "Card Expiration", so a search from the left would find the
    // label and not the value.
    EXPECT_EQ(LineWith(lines, "Card Expiration Date:").rfind("Card Expiration") + 1, 41u);
    EXPECT_EQ(ColumnOf(lines, "Company", "Company"), 19u);
    EXPECT_EQ(ColumnOf(lines, "Day: ", "Day Phone"), 24u);
    EXPECT_EQ(ColumnOf(lines, "Fax: ", "Fax Phone"), 24u);
    EXPECT_EQ(ColumnOf(lines, "1 Example Road", "1 Example Road"), 30u);
    EXPECT_EQ(ColumnOf(lines, "For Credit Card", "For Credit Card"), 11u);
    EXPECT_EQ(ColumnOf(lines, "Printed Name:", "_"), 33u);
    EXPECT_EQ(ColumnOf(lines, "Signature:", "_"), 33u);
    EXPECT_EQ(LineWith(lines, "Signature:").size(), 70u);
    EXPECT_EQ(LineWith(lines, "Printed Name:").size(), 70u);
    EXPECT_EQ(lines[18], Blanks(64) + "------");
}

TEST(OrderFormDocument, VisaOrderPrintsUntouchedCardFields) {
    OrderDetails details = StartingOrder();
    details.Option4[2] = true;
    const Lines lines = Build(details, kComputed);
    // ASSERT, because indexing past the end of a shorter result would be undefined.
    ASSERT_EQ(lines.size(), 54u);
    // 21 blanks, 12 characters and 33 blanks put the mark in column 67. The longer "Check
    // Enclosed" takes 31 blanks to reach the same column.
    EXPECT_EQ(lines[22], Blanks(21) + "VISA Payment" + Blanks(33) + "( X )");
    EXPECT_EQ(lines[23], "");
    EXPECT_EQ(lines[24],
              Blanks(18) + "Name On Card" + Blanks(10) + "Name As It Appears On Credit Card");
    EXPECT_EQ(lines[25], Blanks(18) + "Card Number:" + Blanks(10) + "Credit Card Number");
    EXPECT_EQ(lines[26], Blanks(18) + "Card Expiration Date: Card Expiration");
    EXPECT_EQ(lines[27], "");
    EXPECT_EQ(lines[28], Blanks(6) + std::string(65, '-'));
}

TEST(OrderFormDocument, CheckOrderLeavesTypedCardTextsOut) {
    OrderDetails details = StartingOrder();
    details.Option4[0] = true;
    details.CardName = "J. Buyer";
    details.CardNum = "4111 1111 1111 1111";
    details.CardExp = "12/29";
    const Lines lines = Build(details, kComputed);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[22], Blanks(21) + "Check Enclosed" + Blanks(31) + "( X )");
    // Looks for the label as well as the number: the whole card block must be absent, not just its
    // values.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("4111"), std::string::npos);
        EXPECT_EQ(line.find("Name On Card"), std::string::npos);
    }
}

TEST(OrderFormDocument, EmptyNamesAndPlaceCloseUp) {
    OrderDetails details = StartingOrder();
    details.FirstName.clear();
    details.LastName.clear();
    details.City.clear();
    details.State.clear();
    details.Zip.clear();
    const Lines lines = Build(details);
    // The separators stay when the fields are empty: 18 blanks of indent and the one between the
    // names.
    EXPECT_EQ(lines[26], Blanks(19));
    // What is left is the comma with its blank, then the two blanks before the zip.
    EXPECT_EQ(lines[28], Blanks(18) + "," + Blanks(3));
}

TEST(OrderFormDocument, TextsWithLineBreaksKeepTheLayout) {
    OrderDetails details = StartingOrder();
    // A CR LF pair becomes one blank, and a lone LF or CR one each, so the text stays on its line.
    details.Company = "Line one\r\nline two\nthree\rfour";
    // The literal is split because "e" is a hex digit and would otherwise be read as part of \x1b.
    details.Comments1 =
        "tab\there\fform feed\x1b"
        "escape";
    // Must come through unchanged. Some of its UTF-8 bytes, such as 0x94 and 0x9F, lie in the
    // range of the C1 control codes, so replacing single bytes instead of whole characters would
    // break it.
    details.FirstName = "Zoë 山田 🙂";
    // U+0085, U+2028, U+2029 and U+009B each turn into one blank; the last leaves the blank at the
    // end of the line.
    details.Address = "Next\xC2\x85line\xE2\x80\xA8sep\xE2\x80\xA9para\xC2\x9B";
    const Lines lines = Build(details);
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[25], Blanks(18) + "Line one line two three four");
    EXPECT_EQ(lines[38], Blanks(10) + "tab here form feed escape");
    EXPECT_EQ(lines[26], Blanks(18) + "Zoë 山田 🙂 Last Name");
    EXPECT_EQ(lines[27], Blanks(18) + "Next line sep para ");
}

// The payee's name appears twice, in the instructions and above the address, and both must follow
// the edition.
TEST(OrderFormDocument, EditionTextsStandWhereTheyBelong) {
    EditionTexts texts = kTexts;
    texts.PayeeName = "Other Payee";
    texts.ServiceWebAddress = "www.other.example.org";
    const Lines lines =
        BuildOrderFormLines(StartingOrder(), {}, kMarch13th1998,
                            Edition{texts, zentrova::testing::FreeEdition().Prices});
    EXPECT_EQ(lines[5], Blanks(6) + "payable to Other Payee & remit to:");
    EXPECT_EQ(lines[7], Blanks(29) + "Other Payee");
    EXPECT_EQ(lines[47], "Order On-Line at: www.other.example.org");
}

}  // namespace
}  // namespace zentrova

// BuildOrderFormLines for arbitrary field texts, amounts, dates, build texts, prices and flags: the
// line count follows the set flags, no line holds a line break or other control character, every
// fixed line stands exactly as it should at its place, and every field is printed in its place.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/OrderFormDocument.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/Editions.h"

namespace zentrova::fuzz {
namespace {

struct FuzzOrder {
    OrderDetails details;
    OrderTotals totals;
    CalendarDate today;
    Edition edition = testing::FreeEdition();
};

// The largest price or percent a build option takes, in hundredths.
constexpr std::int64_t kLargestHundredths = 99'999'999'999'999'999;

// Reads up to three numbers "year-month-day" from the date field; what is missing stays
// 1970-01-01. Up to three more numbers after them are the unit price, the source-code price and
// the tax percent in hundredths (each limited to what a build option takes); what is missing
// stays the free edition's.
CalendarDate ParseDate(std::string_view text, EditionPrices& prices) {
    CalendarDate date;
    const char* pos = text.data();
    const char* const end = text.data() + text.size();
    const auto next = [&](auto& value) {
        constexpr bool kSigned = std::is_signed_v<std::remove_reference_t<decltype(value)>>;
        while (pos < end && !(*pos >= '0' && *pos <= '9') && !(kSigned && *pos == '-')) {
            ++pos;
        }
        const auto result = std::from_chars(pos, end, value);
        pos = result.ec != std::errc::invalid_argument ? result.ptr : (pos < end ? pos + 1 : end);
    };
    next(date.year);
    next(date.month);
    next(date.day);
    for (std::int64_t* price : {&prices.UnitPriceCents, &prices.SourceCodePriceCents,
                                &prices.SalesTaxPercentHundredths}) {
        while (pos < end && !(*pos >= '0' && *pos <= '9')) {
            ++pos;
        }
        if (pos == end) {
            break;
        }
        std::int64_t hundredths = 0;
        for (; pos < end && *pos >= '0' && *pos <= '9'; ++pos) {
            hundredths = std::min(kLargestHundredths, hundredths * 10 + (*pos - '0'));
        }
        *price = hundredths;
    }
    return date;
}

// Input: fields separated by '|': flags, date (and prices, see ParseDate), the sixteen texts of the
// order in the order of OrderDetails, the four amount labels, then optionally the five build texts;
// the last of them takes the rest of the input, '|' included. The flags field names the set flags:
// '1' '2' '3' for Option1 to Option3 and 'C' 'O' 'V' 'M' for Option4 0 to 3 (check, other, VISA,
// MasterCard).
FuzzOrder ParseOrder(std::string_view input) {
    std::vector<std::string_view> fields;
    constexpr std::size_t kFieldCount = 27;
    while (fields.size() + 1 < kFieldCount) {
        const auto bar = input.find('|');
        if (bar == std::string_view::npos) {
            break;
        }
        fields.push_back(input.substr(0, bar));
        input.remove_prefix(bar + 1);
    }
    fields.push_back(input);
    const auto field = [&](std::size_t index) {
        return index < fields.size() ? std::string(fields[index]) : std::string();
    };

    FuzzOrder order;
    OrderDetails& d = order.details;
    const std::string flags = field(0);
    const auto has = [&](char c) { return flags.find(c) != std::string::npos; };
    d.Option1 = has('1');
    d.Option2 = has('2');
    d.Option3 = has('3');
    d.Option4 = {has('C'), has('O'), has('V'), has('M')};
    order.today = ParseDate(field(1), order.edition.Prices);

    // The fields in the order of the table, then the amounts.
    std::vector<std::string*> texts;
    for (const TypedField& typed : kTypedFields) {
        texts.push_back(&(d.*typed.text));
    }
    for (std::string* amount :
         {&order.totals.Label1, &order.totals.Label2, &order.totals.Label7, &order.totals.Label3}) {
        texts.push_back(amount);
    }
    std::size_t index = 2;
    for (std::string* text : texts) {
        *text = field(index++);
    }
    if (fields.size() > index) {
        order.edition.Texts.PayeeName = field(index++);
        for (std::string& line : order.edition.Texts.PayeeAddressLines) {
            line = field(index++);
        }
        order.edition.Texts.ServiceWebAddress = field(index++);
    }
    return order;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// UTF-8 encodings of the C1 controls (U+0080 to U+009F) and of the line and paragraph
// separators, which break lines as surely as a line feed.
std::size_t UnicodeBreakAt(std::string_view text, std::size_t i) {
    const std::string_view rest = text.substr(i);
    if (rest.size() >= 2 && rest[0] == '\xC2' && static_cast<unsigned char>(rest[1]) >= 0x80 &&
        static_cast<unsigned char>(rest[1]) <= 0x9F) {
        return 2;
    }
    if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
        return 3;
    }
    return 0;
}

// A field as the form prints it inside one line: each control character (C0, DEL, C1) and each
// Unicode line or paragraph separator as one blank, a CR LF pair as one blank.
std::string OnOneLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t length = UnicodeBreakAt(text, i); length > 0) {
            line += ' ';
            i += length - 1;
            continue;
        }
        if (!IsControl(static_cast<unsigned char>(text[i]))) {
            line += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        line += ' ';
    }
    return line;
}

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}
std::string Hyphens(std::size_t n) {
    return std::string(n, '-');
}
std::string Underscores(std::size_t n) {
    return std::string(n, '_');
}

// A figure in hundredths as plain digits with two decimals: 1995 gives "19.95".
std::string PlainText(std::int64_t hundredths) {
    const std::string digits = std::to_string(100 + hundredths);
    return std::to_string(hundredths / 100) + "." + digits.substr(digits.size() - 2);
}

// The same in the "$#,##0.00" form.
std::string DollarsText(std::int64_t hundredths) {
    std::string whole = std::to_string(hundredths / 100);
    for (std::size_t comma = whole.size(); comma > 3; comma -= 3) {
        whole.insert(comma - 3, ",");
    }
    return "$" + whole + PlainText(hundredths).substr(PlainText(hundredths).size() - 3);
}

struct ExpectedLine {
    std::string text;
    bool fixed;  // holds no input text at all
    int number;  // the line's number in the full 60-line form, for messages
};

// The form line by line as its layout table has it.
std::vector<ExpectedLine> ExpectedForm(const FuzzOrder& order) {
    const OrderDetails& d = order.details;
    const OrderTotals& t = order.totals;
    const auto f = [](const std::string& text) { return OnOneLine(text); };
    const std::string rule = Blanks(6) + Hyphens(65);
    const std::string shortRule = Blanks(64) + Hyphens(6);
    const std::string mark = "( X )";
    const std::string payee = f(order.edition.Texts.PayeeName);
    const bool card = d.Option4[2] || d.Option4[3];
    const std::string month = std::to_string(100 + order.today.month % 100).substr(1);
    const std::string day = std::to_string(100 + order.today.day % 100).substr(1);
    const std::string year = std::to_string(100 + (order.today.year % 100 + 100) % 100).substr(1);
    // The tax amount starts in column 62 after at least one hyphen.
    const std::string taxText = Blanks(12) + "New York State residents add " +
                                PlainText(order.edition.Prices.SalesTaxPercentHundredths) +
                                "% sales tax" + Blanks(1);

    struct Row {
        int number;
        bool printed;
        bool fixed;
        std::string text;
    };
    const Row rows[] = {
        {1, true, true, ""},
        {2, true, false,
         Blanks(15) + "Zentrova! SINGLE USER ORDER FORM" + Blanks(2) + month + "-" + day + "-" +
             year},
        {3, true, true, Blanks(6) + Hyphens(64)},
        {4, true, true, Blanks(6) + "All lines of this form must be completed in full for us to"},
        {5, true, true,
         Blanks(6) + "process your order. NO C.O.D. ORDERS. Make checks/money orders"},
        {6, true, false, Blanks(6) + "payable to " + payee + " & remit to:"},
        {7, true, true, ""},
        {8, true, false, Blanks(29) + payee},
        {9, true, false, Blanks(29) + f(order.edition.Texts.PayeeAddressLines[0])},
        {10, true, false, Blanks(29) + f(order.edition.Texts.PayeeAddressLines[1])},
        {11, true, false, Blanks(29) + f(order.edition.Texts.PayeeAddressLines[2])},
        {12, true, true, ""},
        {13, true, true, rule},
        {14, true, true, Blanks(6) + "Zentrova! REGISTRATION FEE:"},
        {15, true, true, ""},
        {16, true, false,
         Blanks(10) + "Quantity:" + Blanks(1) + f(d.Text1) + Blanks(1) + "copies at " +
             DollarsText(order.edition.Prices.UnitPriceCents) + " (U.S.) per copy" + Blanks(1) +
             Hyphens(6) + Blanks(4) + f(t.Label1)},
        {17, true, false,
         taxText + Hyphens(taxText.size() < 60 ? 61 - taxText.size() : 1) + f(t.Label2)},
        {18, true, false, Blanks(10) + "Source Code" + Blanks(1) + Hyphens(39) + f(t.Label7)},
        {19, true, true, shortRule},
        {20, true, false, Blanks(10) + "TOTAL" + Blanks(1) + Hyphens(44) + Blanks(3) + f(t.Label3)},
        {21, true, true, shortRule},
        {22, true, true, ""},
        {23, d.Option4[0], true, Blanks(21) + "Check Enclosed" + Blanks(31) + mark},
        {24, d.Option4[1], true, Blanks(21) + "other Enclosed" + Blanks(32) + mark},
        {25, d.Option4[2], true, Blanks(21) + "VISA Payment" + Blanks(33) + mark},
        {26, d.Option4[3], true, Blanks(21) + "MasterCard Payment" + Blanks(27) + mark},
        {27, true, true, ""},
        {28, card, false, Blanks(18) + "Name On Card" + Blanks(10) + f(d.CardName)},
        {29, card, false, Blanks(18) + "Card Number:" + Blanks(10) + f(d.CardNum)},
        {30, card, false, Blanks(18) + "Card Expiration Date:" + Blanks(1) + f(d.CardExp)},
        {31, card, true, ""},
        {32, d.Option1, true, Blanks(21) + "3 1/2 Diskette" + Blanks(31) + mark},
        {33, d.Option2, true, Blanks(21) + "5 1/4 Diskette" + Blanks(31) + mark},
        {34, d.Option3, true, Blanks(21) + "E-Mail Delivery" + Blanks(30) + mark},
        {35, true, true, rule},
        {36, true, true, ""},
        {37, true, false, Blanks(18) + f(d.Company)},
        {38, true, false, Blanks(18) + f(d.FirstName) + Blanks(1) + f(d.LastName)},
        {39, true, false, Blanks(18) + f(d.Address)},
        {40, true, false, Blanks(18) + f(d.City) + ", " + f(d.State) + Blanks(2) + f(d.Zip)},
        {41, true, true, ""},
        {42, true, false, Blanks(18) + f(d.CompuserveMem)},
        {43, true, true, ""},
        {44, true, false, Blanks(18) + "Day: " + f(d.DayPhone)},
        {45, true, false, Blanks(18) + "Fax: " + f(d.FaxPhone)},
        {46, true, true, rule},
        {47, true, true, ""},
        {48, true, false, Blanks(10) + f(d.Original)},
        {49, true, true, ""},
        {50, true, false, Blanks(10) + f(d.Comments1)},
        {51, true, true, rule},
        {52, true, true, Blanks(6) + "Purchaser understands that Zentrova! is provided"},
        {53, true, true,
         Blanks(6) + "AS IS and without warranty of any kind, either express or implied."},
        {54, true, true, Blanks(6) + "Upon registration."},
        {55, true, true, ""},
        {56, true, true, Blanks(6) + "Purchaser's Printed Name:" + Blanks(1) + Underscores(38)},
        {57, true, true, ""},
        {58, true, true, Blanks(21) + "Signature:" + Blanks(1) + Underscores(38)},
        {59, true, false, "Order On-Line at: " + f(order.edition.Texts.ServiceWebAddress)},
        {60, true, true, ""},
    };
    std::vector<ExpectedLine> lines;
    for (const Row& row : rows) {
        if (row.printed) {
            lines.push_back({row.text, row.fixed, row.number});
        }
    }
    return lines;
}

std::size_t ExpectedLineCount(const OrderDetails& d) {
    std::size_t count = 49;
    for (const bool payment : d.Option4) {
        count += payment ? 1 : 0;
    }
    count += (d.Option4[2] || d.Option4[3]) ? 4 : 0;
    count += (d.Option1 ? 1 : 0) + (d.Option2 ? 1 : 0) + (d.Option3 ? 1 : 0);
    return count;
}

void CheckForm(std::string_view input) {
    const FuzzOrder order = ParseOrder(input);
    const std::vector<std::string> lines =
        BuildOrderFormLines(order.details, order.totals, order.today, order.edition);
    const std::string what = "order " + Quoted(input);

    const std::size_t expectedCount = ExpectedLineCount(order.details);
    CheckRule(lines.size() == expectedCount,
              "49 lines plus one per payment flag, four for the card block, one per delivery flag",
              [&] {
                  return what + " gives " + std::to_string(lines.size()) + " lines instead of " +
                         std::to_string(expectedCount);
              });

    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t k = 0; k < lines[i].size(); ++k) {
            CheckRule(!IsControl(static_cast<unsigned char>(lines[i][k])) &&
                          UnicodeBreakAt(lines[i], k) == 0,
                      "no line holds a line break or other control character", [&] {
                          return what + " gives line " + std::to_string(i + 1) + " " +
                                 Quoted(lines[i]);
                      });
        }
    }

    const std::vector<ExpectedLine> expected = ExpectedForm(order);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto where = [&] {
            return what + " gives at line " + std::to_string(i + 1) + " (line " +
                   std::to_string(expected[i].number) + " of the full form) " + Quoted(lines[i]) +
                   " instead of " + Quoted(expected[i].text);
        };
        CheckRule(lines[i] == expected[i].text,
                  expected[i].fixed
                      ? "every fixed line stands as it should"
                      : "every field is printed in its place with its line's fixed text",
                  where);
    }
}

}  // namespace
}  // namespace zentrova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zentrova::fuzz::CheckForm(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

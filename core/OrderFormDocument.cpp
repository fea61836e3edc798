/*
 * Turns an order, its computed amounts, a date and the edition's texts and prices into the
 * finished lines of the order form. Nothing is calculated here: the amounts arrive as text and are
 * only placed. Columns come from counted runs of blanks and hyphens, so a change to a fixed text
 * usually needs a matching change to the run beside it. Text from outside passes through
 * AppendOnOneLine, by way of TypedLine or OnOneLine, before it joins a line; Join copies its
 * pieces unchanged and is meant for text that is already clean.
 */
#include "core/OrderFormDocument.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace zentrova {
namespace {

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}
std::string Hyphens(std::size_t count) {
    return std::string(count, '-');
}
std::string Underscores(std::size_t count) {
    return std::string(count, '_');
}

// Takes an unsigned char because the bytes of a multi-byte UTF-8 character are 0x80 and above; as
// negative chars they would all pass for controls. A tab counts as a control too, and so prints as
// one blank.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// Length of a UTF-8 sequence at `i` that breaks a line or controls a printer: the C1 controls
// (U+0080 to U+009F, NEL among them) and the line and paragraph separators U+2028 and U+2029.
std::size_t UnicodeBreakLength(std::string_view text, std::size_t i) {
    // Past the end this reads 0, which matches no byte looked for below, so a sequence cut off at
    // the end of the text is never read beyond it.
    const auto byte = [&](std::size_t k) {
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    // NEL is C2 85 and gives 2; a no-break space, C2 A0, lies above the range and stays in the
    // text.
    if (byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) {
        return 2;
    }
    if (byte(i) == 0xE2 && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
        return 3;
    }
    return 0;
}

// Appends a field as it may stand inside one printed line; it never grows longer than typed.
void AppendOnOneLine(std::string& line, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (const std::size_t length = UnicodeBreakLength(text, i); length > 0) {
            // The loop's own ++i passes the last byte, so only the others are skipped here: 2 for
            // U+2028, which takes three bytes.
            i += length - 1;
            line.push_back(' ');
            continue;
        }
        if (!IsControl(c)) {
            line.push_back(text[i]);
            continue;
        }
        // The CR LF pair is taken together: "a\r\nb" becomes "a b", while "a\n\nb" keeps two
        // blanks.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        line.push_back(' ');
    }
}

// A field as it may stand inside one printed line.
std::string OnOneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    AppendOnOneLine(line, text);
    return line;
}

// A line that holds what the buyer typed: made in one block of memory, since every block a
// typed text passes through is one more copy to zero. Each piece is put on one line, which
// leaves the fixed texts as they are and makes no piece longer.
std::string TypedLine(std::initializer_list<std::string_view> pieces) {
    // The sum of the raw sizes is an upper limit, since cleaning never lengthens a piece. The
    // reserve below therefore suffices, and the appends never move the text to a second block.
    std::size_t size = 0;
    for (auto piece : pieces) {
        size += piece.size();
    }
    std::string line;
    line.reserve(size);
    for (auto piece : pieces) {
        AppendOnOneLine(line, piece);
    }
    return line;
}

// Does no cleaning: a piece that may hold a line break has to go through OnOneLine first.
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (auto piece : pieces) {
        size += piece.size();
    }
    std::string line;
    line.reserve(size);
    for (auto piece : pieces) {
        line.append(piece);
    }
    return line;
}

const std::string kCheckMark = "( X )";

// A line whose amount begins in column 62: hyphens fill the room the text leaves before it, at
// least one of them.
std::string AmountInColumn62(std::string_view text, std::string_view amount) {
    constexpr std::size_t kRoomBeforeAmount = 61;
    // Compared before subtracting, because the sizes are unsigned and a text over 61 bytes would
    // wrap round to a huge count. The tax line at 8.00 is 57 long and gets 4 hyphens; the
    // source-code line is 22 long and gets 39.
    const std::size_t room = text.size() < kRoomBeforeAmount ? kRoomBeforeAmount - text.size() : 0;
    return Join({text, Hyphens(std::max<std::size_t>(room, 1)), amount});
}

}  // namespace

std::vector<std::string> BuildOrderFormLines(const OrderDetails& details, const OrderTotals& totals,
                                             const CalendarDate& today, const Edition& edition) {
    const EditionTexts& texts = edition.Texts;
    const EditionPrices& prices = edition.Prices;
    const auto field = [](const std::string& text) { return OnOneLine(text); };
    const std::string payee = field(texts.PayeeName);
    const std::string rule65 = Blanks(6) + Hyphens(65);
    const std::string shortRule = Blanks(64) + Hyphens(6);

    std::vector<std::string> lines;
    // 60 is the longest form: 49 fixed lines, 4 payment marks, 3 delivery marks and 4 card lines.
    // Raise it when adding a line, or the vector may reallocate and leave bytes of short typed
    // texts in the block it frees.
    lines.reserve(60);
    lines.emplace_back();
    lines.push_back(
        Join({Blanks(15), "Zentrova! SINGLE USER ORDER FORM", Blanks(2), FormatDate(today)}));
    lines.push_back(Blanks(6) + Hyphens(64));
    lines.push_back(Blanks(6) + "All lines of this form must be completed in full for us to");
    lines.push_back(Blanks(6) + "process your order. NO C.O.D. ORDERS. Make checks/money orders");
    lines.push_back(Join({Blanks(6), "payable to ", payee, " & remit to:"}));
    lines.emplace_back();
    lines.push_back(Blanks(29) + payee);
    // An empty address line still prints, which keeps the number of lines constant.
    for (const std::string& addressLine : texts.PayeeAddressLines) {
        lines.push_back(Blanks(29) + field(addressLine));
    }
    lines.emplace_back();
    lines.push_back(rule65);
    lines.push_back(Blanks(6) + "Zentrova! REGISTRATION FEE:");
    lines.emplace_back();
    // The hyphen run is fixed here, so this amount shifts right as the quantity typed gets longer.
    lines.push_back(TypedLine({Blanks(10), "Quantity:", Blanks(1), details.Text1, Blanks(1),
                               "copies at ", prices.UnitPriceText(), " (U.S.) per copy", Blanks(1),
                               Hyphens(6), Blanks(4), totals.Label1}));
    // Outside New York Label2 is empty, and the line still prints, ending in its hyphens.
    lines.push_back(AmountInColumn62(Join({Blanks(12), "New York State residents add ",
                                           prices.SalesTaxPercentText(), "% sales tax", Blanks(1)}),
                                     field(totals.Label2)));
    lines.push_back(
        AmountInColumn62(Join({Blanks(10), "Source Code", Blanks(1)}), field(totals.Label7)));
    lines.push_back(shortRule);
    // 10 + 5 + 1 + 44 + 3 makes 63 characters, which puts the total in column 64.
    lines.push_back(
        Join({Blanks(10), "TOTAL", Blanks(1), Hyphens(44), Blanks(3), field(totals.Label3)}));
    lines.push_back(shortRule);
    lines.emplace_back();

    // Each flag is tested on its own: two set flags print two lines, and none prints no line.
    if (details.Option4[0]) {
        lines.push_back(Join({Blanks(21), "Check Enclosed", Blanks(31), kCheckMark}));
    }
    if (details.Option4[1]) {
        lines.push_back(Join({Blanks(21), "other Enclosed", Blanks(32), kCheckMark}));
    }
    // Label and gap add up to 45 for both cards, 12 + 33 here and 18 + 27 below, so their marks
    // line up.
    if (details.Option4[2]) {
        lines.push_back(Join({Blanks(21), "VISA Payment", Blanks(33), kCheckMark}));
    }
    if (details.Option4[3]) {
        lines.push_back(Join({Blanks(21), "MasterCard Payment", Blanks(27), kCheckMark}));
    }
    lines.emplace_back();

    // Card texts left in the boxes stay off the form when neither card is chosen. Each label and
    // its gap fill 22 characters, so the three values start in column 41.
    if (PaysByCard(details.Option4)) {
        lines.push_back(TypedLine({Blanks(18), "Name On Card", Blanks(10), details.CardName}));
        lines.push_back(TypedLine({Blanks(18), "Card Number:", Blanks(10), details.CardNum}));
        lines.push_back(
            TypedLine({Blanks(18), "Card Expiration Date:", Blanks(1), details.CardExp}));
        lines.emplace_back();
    }
    if (details.Option1) {
        lines.push_back(Join({Blanks(21), "3 1/2 Diskette", Blanks(31), kCheckMark}));
    }
    if (details.Option2) {
        lines.push_back(Join({Blanks(21), "5 1/4 Diskette", Blanks(31), kCheckMark}));
    }
    if (details.Option3) {
        lines.push_back(Join({Blanks(21), "E-Mail Delivery", Blanks(30), kCheckMark}));
    }
    lines.push_back(rule65);
    lines.emplace_back();

    // From here on an empty field still takes its line, with just the indent or label on it.
    lines.push_back(TypedLine({Blanks(18), details.Company}));
    lines.push_back(TypedLine({Blanks(18), details.FirstName, Blanks(1), details.LastName}));
    lines.push_back(TypedLine({Blanks(18), details.Address}));
    lines.push_back(
        TypedLine({Blanks(18), details.City, ", ", details.State, Blanks(2), details.Zip}));
    lines.emplace_back();
    lines.push_back(TypedLine({Blanks(18), details.CompuserveMem}));
    lines.emplace_back();
    lines.push_back(TypedLine({Blanks(18), "Day: ", details.DayPhone}));
    lines.push_back(TypedLine({Blanks(18), "Fax: ", details.FaxPhone}));
    lines.push_back(rule65);
    lines.emplace_back();
    lines.push_back(TypedLine({Blanks(10), details.Original}));
    lines.emplace_back();
    // However long, the comments stay one line; no wrapping to the paper's width happens here.
    lines.push_back(TypedLine({Blanks(10), details.Comments1}));
    lines.push_back(rule65);
    lines.push_back(Blanks(6) + "Purchaser understands that Zentrova! is provided");
    lines.push_back(Blanks(6) +
                    "AS IS and without warranty of any kind, either express or implied.");
    lines.push_back(Blanks(6) + "Upon registration.");
    lines.emplace_back();
    lines.push_back(Join({Blanks(6), "Purchaser's Printed Name:", Blanks(1), Underscores(38)}));
    lines.emplace_back();
    lines.push_back(Join({Blanks(21), "Signature:", Blanks(1), Underscores(38)}));
    lines.push_back("Order On-Line at: " + field(texts.ServiceWebAddress));
    lines.emplace_back();
    // The caller now owns lines that hold the buyer's typed texts, card number included when
    // paying by card.
    return lines;
}

}  // namespace zentrova

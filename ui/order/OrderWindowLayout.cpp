#include "ui/order/OrderWindowLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Edition.h"
#include "platform/FixedToolWindow.h"
#include "ui/controls/ClassicPalette.h"
#include "ui/controls/FrameCaption.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/WindowFonts.h"
#include "ui/controls/WindowUnits.h"
#include "ui/order/ControlMaker.h"
#include "ui/order/OrderControls.h"
#include "ui/order/OrderWindowTexts.h"

namespace zentrova::ui {
namespace {

// Where a control lies: on the window itself, in the panel Label3D1 or in one of its frames.
enum class In : std::uint8_t { Window, Panel, Frame1, Frame2 };

struct Twips {
    int left, top, width, height;
};

// One control as designed. Where controls of one container overlap, the one with the lower
// `front` is drawn in front; labels lie on their container's surface, behind all its other
// controls, and so come last there. Tab indexes run from 0 to 45 over all 46 controls; the Tab
// key visits those that can take the focus in rising order.
//
// A screen reader names each control by what the window shows on it or beside it: a caption
// without its "&", a label's or frame's text, a text box's starting text (which says what
// belongs in it), the number of copies by its label Label5. Only a control that shows no such
// text has an accessible name of its own in the table.
struct ControlRow {
    const char* name;
    In container;
    Twips place;
    int tabIndex;
    int front;
    const char* accessibleName;  // nullptr: named by its own text
    MakeControl make;            // its kind, starting text or caption, and font
    QWidget* made = nullptr;
};

// The controls in the order in which they are made: every container before what it holds.
// clang-format off
std::vector<ControlRow> DesignTable(const WindowFonts& fonts, const Edition& edition,
                                    const ControlMaker& make, OrderControls& c) {
    const QString webAddress = QString::fromStdString(edition.Texts.ServiceWebAddress);
    const QString copyright = QString::fromStdString(edition.Texts.CopyrightNotice);
    return {
        // name, container, {left, top, width, height} in twips, tab index, front, accessible
        // name; then its kind, starting text or caption, and font.

        // Directly on the window.
        {"Label3D1", In::Window, {45, 75, 5925, 6180}, 25, 5, nullptr,
         ControlMaker::Picture(c.Label3D1, PictureBox::Border::Sunken3D, QAccessible::Pane)},
        {"CardName", In::Window, {240, 3840, 3372, 285}, 18, 4, nullptr,
         make.TextBox(c.CardName, QStringLiteral("Name As It Appears On Credit Card"))},
        {"CardNum", In::Window, {240, 4080, 3372, 285}, 19, 3, nullptr,
         make.TextBox(c.CardNum, QStringLiteral("Credit Card Number"))},
        {"CardExp", In::Window, {3960, 3960, 1572, 285}, 20, 2, nullptr,
         make.TextBox(c.CardExp, QStringLiteral("Card Expiration"))},
        {"Label12", In::Window, {6240, 240, 2070, 3045}, 40, 8, nullptr,
         ControlMaker::Label(c.Label12, texts::kProductDescription, fonts.regular)},
        {"Label11", In::Window, {6240, 3225, 2100, 840}, 41, 7, nullptr,
         ControlMaker::Label(c.Label11, texts::SourceCodeOffer(edition.Prices), fonts.window)},
        {"Label13", In::Window, {6195, 4140, 2145, 765}, 42, 6, nullptr,
         ControlMaker::Label(c.Label13, texts::kCardServiceOffer, fonts.window)},
        {"Command1", In::Window, {6195, 5100, 2190, 510}, 43, 1, nullptr,
         ControlMaker::Button(c.Command1, QStringLiteral("Credit Card Info!"), fonts.window)},
        {"Command2", In::Window, {6645, 5730, 1335, 240}, 44, 0, nullptr,
         ControlMaker::Button(c.Command2, QStringLiteral("&Exit"), fonts.window)},

        // In the panel Label3D1.
        {"Company", In::Panel, {120, 120, 5652, 285}, 0, 2, nullptr,
         make.TextBox(c.Company, QStringLiteral("Company"))},
        {"FirstName", In::Panel, {120, 360, 2772, 285}, 1, 3, nullptr,
         make.TextBox(c.FirstName, QStringLiteral("First Name"))},
        {"LastName", In::Panel, {2880, 360, 2892, 285}, 2, 4, nullptr,
         make.TextBox(c.LastName, QStringLiteral("Last Name"))},
        {"CompuserveMem", In::Panel, {120, 600, 5652, 285}, 3, 5, nullptr,
         make.TextBox(c.CompuserveMem, QStringLiteral("Compuserve, AOL, Internet, or MCI Mail Address (If Member)"))},
        {"Address", In::Panel, {120, 840, 5652, 285}, 4, 6, nullptr,
         make.TextBox(c.Address, QStringLiteral("Address"))},
        {"City", In::Panel, {120, 1080, 2772, 285}, 5, 7, nullptr,
         make.TextBox(c.City, QStringLiteral("City"))},
        {"State", In::Panel, {2880, 1080, 1332, 285}, 6, 8, nullptr,
         make.TextBox(c.State, QStringLiteral("State/Country"))},
        {"Zip", In::Panel, {4200, 1080, 1572, 285}, 7, 9, nullptr,
         make.TextBox(c.Zip, QStringLiteral("Zip"))},
        {"DayPhone", In::Panel, {120, 1320, 2772, 285}, 8, 10, nullptr,
         make.TextBox(c.DayPhone, QStringLiteral("Day Phone With Area Code"))},
        {"FaxPhone", In::Panel, {2880, 1320, 2892, 285}, 9, 11, nullptr,
         make.TextBox(c.FaxPhone, QStringLiteral("Fax Phone With Area Code"))},
        {"Frame1", In::Panel, {120, 1680, 2292, 972}, 28, 12, nullptr,
         make.Frame(c.Frame1, QStringLiteral("Delivery As:"))},
        {"Label5", In::Panel, {2520, 1680, 1455, 255}, 36, 22, nullptr,
         ControlMaker::Label(c.Label5, QStringLiteral("Number  Of Copies"), fonts.regular)},
        {"Text1", In::Panel, {4080, 1680, 492, 288}, 13, 13, nullptr,
         make.TextBox(c.Text1, QString())},
        {"Label1", In::Panel, {4680, 1680, 1095, 255}, 35, 23, nullptr,
         ControlMaker::Label(c.Label1, QString(), fonts.regular)},
        {"Label6", In::Panel, {2520, 2280, 1815, 255}, 34, 24, nullptr,
         ControlMaker::Label(c.Label6, QStringLiteral("New YorkSales Tax "), fonts.regular)},
        {"Label2", In::Panel, {4680, 2280, 1095, 255}, 33, 25, nullptr,
         ControlMaker::Label(c.Label2, QString(), fonts.regular)},
        {"Label8", In::Panel, {2520, 2565, 1815, 255}, 32, 26, nullptr,
         ControlMaker::Label(c.Label8, QStringLiteral("Source Code:"), fonts.regular)},
        {"Label7", In::Panel, {4560, 2565, 1200, 330}, 31, 27, nullptr,
         ControlMaker::Label(c.Label7, QString(), fonts.regular)},
        {"Frame2", In::Panel, {120, 2760, 2292, 852}, 37, 1, nullptr,
         make.Frame(c.Frame2, QStringLiteral("Payment Method"))},
        {"Label9", In::Panel, {2505, 3000, 1275, 390}, 38, 21, nullptr,
         ControlMaker::Label(c.Label9, QStringLiteral("No C.O.D. Orders"), fonts.window)},
        {"Label4", In::Panel, {4200, 3168, 492, 252}, 30, 28, nullptr,
         ControlMaker::Label(c.Label4, QStringLiteral("Total"), fonts.regular)},
        {"Label3", In::Panel, {4680, 3165, 1095, 255}, 29, 29, nullptr,
         ControlMaker::Label(c.Label3, QString(), fonts.total)},
        {"Picture3", In::Panel, {2556, 3552, 3216, 60}, 27, 14, nullptr,
         ControlMaker::Picture(c.Picture3, PictureBox::Border::Plain, QAccessible::Whitespace)},
        {"Original", In::Panel, {120, 4440, 5652, 372}, 21, 15, nullptr,
         make.TextBox(c.Original, texts::kOriginalPrefix + webAddress)},
        {"Comments1", In::Panel, {120, 4800, 5652, 324}, 22, 16, nullptr,
         make.TextBox(c.Comments1, QStringLiteral("Comments, Suggestions, Bugs?"))},
        {"Picture2", In::Panel, {150, 5160, 4335, 780}, 39, 0, "VISA, MasterCard, American Express Cards, Discover",
         ControlMaker::Picture(c.Picture2, PictureBox::Border::Sunken3D, QAccessible::Graphic)},
        {"Picture1", In::Panel, {105, 5205, 4725, 540}, 26, 18, nullptr,
         ControlMaker::Picture(c.Picture1, PictureBox::Border::None, QAccessible::StaticText)},
        {"PrintReorder", In::Panel, {4920, 5265, 840, 375}, 23, 19, nullptr,
         ControlMaker::Button(c.PrintReorder, QStringLiteral("&Print"), fonts.regular)},
        {"Cancel", In::Panel, {4920, 5700, 840, 375}, 24, 17, nullptr,
         ControlMaker::Button(c.Cancel, QStringLiteral("&Cancel"), fonts.regular)},
        {"Label10", In::Panel, {255, 5925, 4290, 255}, 45, 20, nullptr,
         ControlMaker::Label(c.Label10, copyright, fonts.regular)},

        // In the frame Frame1 ("Delivery As:"), one exclusive group.
        {"Option1", In::Frame1, {120, 240, 615, 255}, 10, 0, nullptr,
         make.Option(c.Option1, QStringLiteral("3.5"))},
        {"Option2", In::Frame1, {960, 240, 735, 255}, 11, 1, nullptr,
         make.Option(c.Option2, QStringLiteral("5.25"))},
        {"Option3", In::Frame1, {120, 480, 2052, 372}, 12, 2, nullptr,
         make.Option(c.Option3, QStringLiteral("Internet E-Mail "))},

        // In the frame Frame2 ("Payment Method"), the control array Option4.
        {"Option4(0)", In::Frame2, {120, 240, 975, 255}, 14, 3, nullptr,
         make.Option(c.Option4[0], QStringLiteral("Check"))},
        {"Option4(1)", In::Frame2, {120, 480, 852, 252}, 15, 2, nullptr,
         make.Option(c.Option4[1], QStringLiteral("Other"))},
        {"Option4(2)", In::Frame2, {960, 240, 852, 252}, 16, 1, nullptr,
         make.Option(c.Option4[2], QStringLiteral("VISA"))},
        {"Option4(3)", In::Frame2, {960, 480, 1215, 255}, 17, 0, nullptr,
         make.Option(c.Option4[3], QStringLiteral("MasterCard"))},
    };
}
// clang-format on

QWidget* Container(In container, QWidget& window, const OrderControls& c) {
    switch (container) {
        case In::Window:
            break;
        case In::Panel:
            return c.Label3D1;
        case In::Frame1:
            return c.Frame1;
        case In::Frame2:
            return c.Frame2;
    }
    return &window;
}

void MakeControls(QWidget& window, std::vector<ControlRow>& table, const OrderControls& c) {
    for (ControlRow& row : table) {
        QWidget* container = Container(row.container, window, c);
        row.made = row.make(container);
        row.made->setObjectName(QLatin1String(row.name));
        ControlMaker::Place(
            row.made, container,
            TwipsRect(row.place.left, row.place.top, row.place.width, row.place.height));
        if (row.accessibleName != nullptr) {
            row.made->setAccessibleName(QString::fromUtf8(row.accessibleName));
        } else if (auto* box = qobject_cast<TextBox*>(row.made)) {
            // Qt names a text box by a label that has it as buddy, never by its own text.
            box->setAccessibleName(box->text());
        }
    }
}

// What only some controls have, beyond their kind, text and font.
void ApplyOwnSettings(const WindowFonts& fonts, const OrderControls& c) {
    for (TextBox* card : {c.CardName, c.CardNum, c.CardExp}) {
        QPalette palette = card->palette();
        palette.setColor(QPalette::Active, QPalette::Text, classic::kBlue);
        palette.setColor(QPalette::Inactive, QPalette::Text, classic::kBlue);
        card->setPalette(palette);
        card->setEnabled(false);
    }

    c.Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.Label9->resize(c.Label9->width(),
                     c.Label9->heightForWidth(c.Label9->width()));  // grows to fit

    QPalette rule = c.Picture3->palette();
    rule.setColor(QPalette::Window, classic::kBlack);
    rule.setColor(QPalette::WindowText, classic::kBlack);
    c.Picture3->setPalette(rule);

    c.Picture2->setFont(fonts.cardMarks);
    c.Picture2->SetPicture(ResourcePicture(QStringLiteral(":/zentrova/card-marks.bmp")));

    // Flat buttons: a plain black edge on white (CommandButton draws them).
    c.PrintReorder->setFlat(true);
    c.Cancel->setFlat(true);
    c.PrintReorder->setDefault(true);

    c.Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// The made controls, ordered by one column of the table.
template <typename Earlier>
std::vector<QWidget*> ControlsBy(const std::vector<ControlRow>& table, Earlier earlier) {
    std::vector<const ControlRow*> rows;
    rows.reserve(table.size());
    for (const ControlRow& row : table) {
        rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), earlier);
    std::vector<QWidget*> controls;
    controls.reserve(rows.size());
    for (const ControlRow* row : rows) {
        controls.push_back(row->made);
    }
    return controls;
}

// Raising from the back leaves the control with the lowest `front` in front; a control is
// raised among its siblings only, so one pass orders every container.
void ApplyStackingOrder(const std::vector<ControlRow>& table) {
    const auto backToFront = [](const ControlRow* a, const ControlRow* b) {
        return a->front > b->front;
    };
    for (QWidget* control : ControlsBy(table, backToFront)) {
        control->raise();
    }
}

// Labels, frames and picture boxes never take the focus; the Tab key visits the others.
void ApplyTabOrder(const std::vector<ControlRow>& table) {
    const auto byTabIndex = [](const ControlRow* a, const ControlRow* b) {
        return a->tabIndex < b->tabIndex;
    };
    QWidget* previous = nullptr;
    for (QWidget* control : ControlsBy(table, byTabIndex)) {
        if (control->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

// The number of copies is named by its label, which a screen reader also knows as its label;
// the frames' titles are texts of their own. Nothing has a description: the window and its
// controls are read by what they show, the window by its caption.
void ApplyLabels(const OrderControls& c) {
    c.Label5->setBuddy(c.Text1);
    for (QGroupBox* frame : {c.Frame1, c.Frame2}) {
        new FrameCaption(*frame);
    }
}

}  // namespace

void LayOutOrderWindow(QWidget& window, const WindowFonts& fonts, const Edition& edition,
                       OrderControls& controls) {
    window.setObjectName(QStringLiteral("Order"));
    window.setWindowTitle(QStringLiteral("Order Form"));
    platform::MakeFixedToolWindow(window, TwipsRect(435, 360, 8415, 6300));
    window.setPalette(classic::Palette());
    window.setAutoFillBackground(true);
    window.setFont(fonts.window);

    const ControlMaker make(fonts);
    std::vector<ControlRow> table = DesignTable(fonts, edition, make, controls);
    MakeControls(window, table, controls);
    ApplyOwnSettings(fonts, controls);
    ApplyStackingOrder(table);
    ApplyTabOrder(table);
    ApplyLabels(controls);
}

}  // namespace zentrova::ui

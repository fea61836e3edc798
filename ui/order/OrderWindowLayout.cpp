#include "ui/order/OrderWindowLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <utility>
#include <vector>

#include "core/BuildTexts.h"
#include "platform/FixedToolWindow.h"
#include "ui/controls/ClassicPalette.h"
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

void BuildWindowControls(QWidget& window, const WindowFonts& fonts, const ControlMaker& make,
                         OrderControls& c) {
    c.Label3D1 = new PictureBox(PictureBox::Border::Sunken3D, &window);
    c.Label3D1->setObjectName(QStringLiteral("Label3D1"));
    c.Label3D1->setGeometry(TwipsRect(45, 75, 5925, 6180));

    c.CardName = make.TextBox("CardName", QStringLiteral("Name As It Appears On Credit Card"),
                              &window, TwipsRect(240, 3840, 3372, 285));
    c.CardNum = make.TextBox("CardNum", QStringLiteral("Credit Card Number"), &window,
                             TwipsRect(240, 4080, 3372, 285));
    c.CardExp = make.TextBox("CardExp", QStringLiteral("Card Expiration"), &window,
                             TwipsRect(3960, 3960, 1572, 285));
    for (TextBox* card : {c.CardName, c.CardNum, c.CardExp}) {
        QPalette palette = card->palette();
        palette.setColor(QPalette::Active, QPalette::Text, classic::kBlue);
        palette.setColor(QPalette::Inactive, QPalette::Text, classic::kBlue);
        card->setPalette(palette);
        card->setEnabled(false);
    }

    c.Label12 = make.Label("Label12", texts::kProductDescription, fonts.regular, &window,
                           TwipsRect(6240, 240, 2070, 3045));
    c.Label11 = make.Label("Label11", texts::SourceCodeOffer(), fonts.window, &window,
                           TwipsRect(6240, 3225, 2100, 840));
    c.Label13 = make.Label("Label13", texts::kCardServiceOffer, fonts.window, &window,
                           TwipsRect(6195, 4140, 2145, 765));
    c.Command1 = make.Button("Command1", QStringLiteral("Credit Card Info!"), fonts.window, &window,
                             TwipsRect(6195, 5100, 2190, 510));
    c.Command2 = make.Button("Command2", QStringLiteral("&Exit"), fonts.window, &window,
                             TwipsRect(6645, 5730, 1335, 240));
}

void BuildPanelControls(const WindowFonts& fonts, const ControlMaker& make, OrderControls& c) {
    QWidget* panel = c.Label3D1;
    c.Company =
        make.TextBox("Company", QStringLiteral("Company"), panel, TwipsRect(120, 120, 5652, 285));
    c.FirstName = make.TextBox("FirstName", QStringLiteral("First Name"), panel,
                               TwipsRect(120, 360, 2772, 285));
    c.LastName = make.TextBox("LastName", QStringLiteral("Last Name"), panel,
                              TwipsRect(2880, 360, 2892, 285));
    c.CompuserveMem =
        make.TextBox("CompuserveMem",
                     QStringLiteral("Compuserve, AOL, Internet, or MCI Mail Address (If Member)"),
                     panel, TwipsRect(120, 600, 5652, 285));
    c.Address =
        make.TextBox("Address", QStringLiteral("Address"), panel, TwipsRect(120, 840, 5652, 285));
    c.City = make.TextBox("City", QStringLiteral("City"), panel, TwipsRect(120, 1080, 2772, 285));
    c.State = make.TextBox("State", QStringLiteral("State/Country"), panel,
                           TwipsRect(2880, 1080, 1332, 285));
    c.Zip = make.TextBox("Zip", QStringLiteral("Zip"), panel, TwipsRect(4200, 1080, 1572, 285));
    c.DayPhone = make.TextBox("DayPhone", QStringLiteral("Day Phone With Area Code"), panel,
                              TwipsRect(120, 1320, 2772, 285));
    c.FaxPhone = make.TextBox("FaxPhone", QStringLiteral("Fax Phone With Area Code"), panel,
                              TwipsRect(2880, 1320, 2892, 285));

    c.Frame1 = new QGroupBox(QStringLiteral("Delivery As:"), panel);
    c.Frame1->setObjectName(QStringLiteral("Frame1"));
    c.Frame1->setFont(fonts.regular);
    make.Place(c.Frame1, panel, TwipsRect(120, 1680, 2292, 972));

    c.Label5 = make.Label("Label5", QStringLiteral("Number  Of Copies"), fonts.regular, panel,
                          TwipsRect(2520, 1680, 1455, 255));
    c.Text1 = make.TextBox("Text1", QString(), panel, TwipsRect(4080, 1680, 492, 288));
    c.Label1 =
        make.Label("Label1", QString(), fonts.regular, panel, TwipsRect(4680, 1680, 1095, 255));
    c.Label6 = make.Label("Label6", QStringLiteral("New YorkSales Tax "), fonts.regular, panel,
                          TwipsRect(2520, 2280, 1815, 255));
    c.Label2 =
        make.Label("Label2", QString(), fonts.regular, panel, TwipsRect(4680, 2280, 1095, 255));
    c.Label8 = make.Label("Label8", QStringLiteral("Source Code:"), fonts.regular, panel,
                          TwipsRect(2520, 2565, 1815, 255));
    c.Label7 =
        make.Label("Label7", QString(), fonts.regular, panel, TwipsRect(4560, 2565, 1200, 330));

    c.Frame2 = new QGroupBox(QStringLiteral("Payment Method"), panel);
    c.Frame2->setObjectName(QStringLiteral("Frame2"));
    c.Frame2->setFont(fonts.regular);
    make.Place(c.Frame2, panel, TwipsRect(120, 2760, 2292, 852));

    c.Label9 = make.Label("Label9", QStringLiteral("No C.O.D. Orders"), fonts.window, panel,
                          TwipsRect(2505, 3000, 1275, 390));
    c.Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.Label9->resize(c.Label9->width(),
                     c.Label9->heightForWidth(c.Label9->width()));  // grows to fit
    c.Label4 = make.Label("Label4", QStringLiteral("Total"), fonts.regular, panel,
                          TwipsRect(4200, 3168, 492, 252));
    c.Label3 =
        make.Label("Label3", QString(), fonts.total, panel, TwipsRect(4680, 3165, 1095, 255));

    c.Picture3 = new PictureBox(PictureBox::Border::Plain, panel);
    c.Picture3->setObjectName(QStringLiteral("Picture3"));
    QPalette rule = c.Picture3->palette();
    rule.setColor(QPalette::Window, classic::kBlack);
    rule.setColor(QPalette::WindowText, classic::kBlack);
    c.Picture3->setPalette(rule);
    make.Place(c.Picture3, panel, TwipsRect(2556, 3552, 3216, 60));

    c.Original = make.TextBox(
        "Original",
        texts::kOriginalPrefix + QString::fromStdString(BuildTexts::Configured().ServiceWebAddress),
        panel, TwipsRect(120, 4440, 5652, 372));
    c.Comments1 = make.TextBox("Comments1", QStringLiteral("Comments, Suggestions, Bugs?"), panel,
                               TwipsRect(120, 4800, 5652, 324));

    c.Picture2 = new PictureBox(PictureBox::Border::Sunken3D, panel);
    c.Picture2->setObjectName(QStringLiteral("Picture2"));
    c.Picture2->setFont(fonts.cardMarks);
    c.Picture2->SetPicture(ResourcePicture(QStringLiteral(":/zentrova/card-marks.bmp")));
    make.Place(c.Picture2, panel, TwipsRect(150, 5160, 4335, 780));

    c.Picture1 = new PictureBox(PictureBox::Border::None, panel);
    c.Picture1->setObjectName(QStringLiteral("Picture1"));
    make.Place(c.Picture1, panel, TwipsRect(105, 5205, 4725, 540));

    c.PrintReorder = make.Button("PrintReorder", QStringLiteral("&Print"), fonts.regular, panel,
                                 TwipsRect(4920, 5265, 840, 375));
    c.Cancel = make.Button("Cancel", QStringLiteral("&Cancel"), fonts.regular, panel,
                           TwipsRect(4920, 5700, 840, 375));
    // Flat buttons: a plain black edge on white (CommandButton draws them).
    c.PrintReorder->setFlat(true);
    c.Cancel->setFlat(true);
    c.PrintReorder->setDefault(true);

    c.Label10 =
        make.Label("Label10", QString::fromStdString(BuildTexts::Configured().CopyrightNotice),
                   fonts.regular, panel, TwipsRect(255, 5925, 4290, 255));
    c.Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void BuildFrameControls(const ControlMaker& make, OrderControls& c) {
    c.Option1 = make.Option(QStringLiteral("Option1"), QStringLiteral("3.5"), c.Frame1,
                            TwipsRect(120, 240, 615, 255));
    c.Option2 = make.Option(QStringLiteral("Option2"), QStringLiteral("5.25"), c.Frame1,
                            TwipsRect(960, 240, 735, 255));
    c.Option3 = make.Option(QStringLiteral("Option3"), QStringLiteral("Internet E-Mail "), c.Frame1,
                            TwipsRect(120, 480, 2052, 372));

    const std::array<QRect, 4> places{TwipsRect(120, 240, 975, 255), TwipsRect(120, 480, 852, 252),
                                      TwipsRect(960, 240, 852, 252),
                                      TwipsRect(960, 480, 1215, 255)};
    const std::array<QString, 4> captions{QStringLiteral("Check"), QStringLiteral("Other"),
                                          QStringLiteral("VISA"), QStringLiteral("MasterCard")};
    for (std::size_t index = 0; index < c.Option4.size(); ++index) {
        c.Option4[index] = make.Option(QStringLiteral("Option4(%1)").arg(index), captions[index],
                                       c.Frame2, places[index]);
    }
}

// Front to back as the window was designed; labels lie on their container's surface, behind
// every other control of it. Raising from the back leaves the first of each list in front.
void ApplyStackingOrder(const OrderControls& c) {
    const std::vector<QWidget*> window{c.Command2, c.Command1, c.CardExp, c.CardNum, c.CardName,
                                       c.Label3D1, c.Label13,  c.Label11, c.Label12};
    const std::vector<QWidget*> panel{
        c.Picture2, c.Frame2,       c.Company,  c.FirstName, c.LastName,  c.CompuserveMem,
        c.Address,  c.City,         c.State,    c.Zip,       c.DayPhone,  c.FaxPhone,
        c.Frame1,   c.Text1,        c.Picture3, c.Original,  c.Comments1, c.Cancel,
        c.Picture1, c.PrintReorder, c.Label10,  c.Label9,    c.Label5,    c.Label1,
        c.Label6,   c.Label2,       c.Label8,   c.Label7,    c.Label4,    c.Label3};
    const std::vector<QWidget*> frame2{c.Option4[3], c.Option4[2], c.Option4[1], c.Option4[0]};
    const std::vector<QWidget*> frame1{c.Option1, c.Option2, c.Option3};
    for (const std::vector<QWidget*>* list : {&window, &panel, &frame2, &frame1}) {
        for (auto control = list->rbegin(); control != list->rend(); ++control) {
            (*control)->raise();
        }
    }
}

// Tab indexes 0 to 45 over all 46 controls; labels, frames and picture boxes never take the
// focus, so the Tab key visits the others in this order.
void ApplyTabOrder(const OrderControls& c) {
    const std::vector<QWidget*> byTabIndex{
        c.Company,  c.FirstName, c.LastName,   c.CompuserveMem, c.Address,    c.City,
        c.State,    c.Zip,       c.DayPhone,   c.FaxPhone,      c.Option1,    c.Option2,
        c.Option3,  c.Text1,     c.Option4[0], c.Option4[1],    c.Option4[2], c.Option4[3],
        c.CardName, c.CardNum,   c.CardExp,    c.Original,      c.Comments1,  c.PrintReorder,
        c.Cancel,   c.Label3D1,  c.Picture1,   c.Picture3,      c.Frame1,     c.Label3,
        c.Label4,   c.Label7,    c.Label8,     c.Label2,        c.Label6,     c.Label1,
        c.Label5,   c.Frame2,    c.Label9,     c.Picture2,      c.Label12,    c.Label11,
        c.Label13,  c.Command1,  c.Command2,   c.Label10};
    QWidget* previous = nullptr;
    for (QWidget* control : byTabIndex) {
        if (control->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void ApplyAccessibleNames(QWidget& window, const OrderControls& c) {
    const std::vector<std::pair<QWidget*, const char*>> names{
        {c.Label3D1, "Order details"},
        {c.CardName, "Name as it appears on the credit card"},
        {c.CardNum, "Credit card number"},
        {c.CardExp, "Credit card expiration date"},
        {c.Label12, "About Zentrova!"},
        {c.Label11, "Source code offer"},
        {c.Label13, "Credit card order service"},
        {c.Command1, "Credit card order service information"},
        {c.Command2, "Exit"},
        {c.Company, "Company"},
        {c.FirstName, "First name"},
        {c.LastName, "Last name"},
        {c.CompuserveMem, "CompuServe, AOL, Internet or MCI Mail address"},
        {c.Address, "Address"},
        {c.City, "City"},
        {c.State, "State or country"},
        {c.Zip, "Zip code"},
        {c.DayPhone, "Day phone with area code"},
        {c.FaxPhone, "Fax phone with area code"},
        {c.Frame1, "Delivery as"},
        {c.Label5, "Number of copies:"},
        {c.Text1, "Number of copies"},
        {c.Label1, "Price"},
        {c.Label6, "New York sales tax:"},
        {c.Label2, "Sales tax"},
        {c.Label8, "Source code:"},
        {c.Label7, "Source code charge"},
        {c.Frame2, "Payment method"},
        {c.Label9, "No C.O.D. orders"},
        {c.Label4, "Total:"},
        {c.Label3, "Total"},
        {c.Picture3, "Rule"},
        {c.Original, "Note"},
        {c.Comments1, "Comments, suggestions, bugs"},
        {c.Picture2, "Accepted credit cards"},
        {c.Picture1, "Thank-you banner"},
        {c.PrintReorder, "Print the order form"},
        {c.Cancel, "Cancel"},
        {c.Label10, "Copyright notice"},
        {c.Option1, "Delivery on 3.5 inch diskette"},
        {c.Option2, "Delivery on 5.25 inch diskette"},
        {c.Option3, "Delivery by Internet e-mail"},
        {c.Option4[0], "Pay by check"},
        {c.Option4[1], "Pay by other means"},
        {c.Option4[2], "Pay by VISA"},
        {c.Option4[3], "Pay by MasterCard"},
    };
    for (const auto& [control, name] : names) {
        control->setAccessibleName(QString::fromUtf8(name));
    }
    window.setAccessibleName(QStringLiteral("Order form"));
    window.setAccessibleDescription(QStringLiteral("Background: a dollar sign"));
    c.Picture2->setAccessibleDescription(
        QStringLiteral("The marks of VISA, MasterCard, American Express and Discover"));
    c.Picture3->setAccessibleDescription(QStringLiteral("A black line under the amounts"));
    c.Label5->setBuddy(c.Text1);
    // A label's accessible name says what it is; its text reaches a screen reader as the
    // description.
    for (QLabel* label : {c.Label12, c.Label11, c.Label13}) {
        label->setAccessibleDescription(label->text());
    }
}

}  // namespace

void LayOutOrderWindow(QWidget& window, const WindowFonts& fonts, OrderControls& controls) {
    window.setObjectName(QStringLiteral("Order"));
    window.setWindowTitle(QStringLiteral("Order Form"));
    platform::MakeFixedToolWindow(window, TwipsRect(435, 360, 8415, 6300));
    window.setPalette(classic::Palette());
    window.setAutoFillBackground(true);
    window.setFont(fonts.window);

    const ControlMaker make(fonts);
    BuildWindowControls(window, fonts, make, controls);
    BuildPanelControls(fonts, make, controls);
    BuildFrameControls(make, controls);
    ApplyStackingOrder(controls);
    ApplyTabOrder(controls);
    ApplyAccessibleNames(window, controls);
}

}  // namespace zentrova::ui

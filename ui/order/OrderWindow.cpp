#include "ui/order/OrderWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/BuildTexts.h"
#include "core/TotalsComputation.h"
#include "platform/FixedToolWindow.h"
#include "ui/controls/ClassicPalette.h"
#include "ui/controls/CommandButton.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/SelectAllText.h"
#include "ui/controls/TextBox.h"
#include "ui/order/OrderWindowTexts.h"
#include "ui/order/WindowTotalsDialogue.h"

namespace zentrova::ui {
namespace {

// Places and sizes are kept in twips as the window was designed; 15 twips make one pixel.
int Px(int twips) {
    return (2 * twips + 15) / 30;
}  // to the nearest pixel

QRect Twips(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// PrintReorder and Cancel: flat buttons, a plain black edge on the window background.
const QString kFlatButtonStyle = QStringLiteral(
    "QPushButton { background-color: #ffffff; color: #000000; border: 1px solid #000000; }"
    "QPushButton:default { border: 2px solid #000000; }"
    "QPushButton:pressed { background-color: #c0c0c0; }");

std::string Utf8(const QLineEdit* box) {
    return box->text().toStdString();
}

QString WithoutAccessKeyMark(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

}  // namespace

OrderWindow::OrderWindow(platform::MessageBoxService& messageBoxes, const OrderFonts& fonts,
                         QWidget* parent)
    : QWidget(parent),
      messageBoxes_(messageBoxes),
      fonts_(fonts),
      backgroundTile_(ResourcePicture(QStringLiteral(":/zentrova/dollar-tile.png"))) {
    setObjectName(QStringLiteral("Order"));
    setWindowTitle(QStringLiteral("Order Form"));
    platform::MakeFixedToolWindow(*this, QRect(Px(435), Px(360), Px(8415), Px(6300)));
    setPalette(classic::Palette());
    setAutoFillBackground(true);
    setFont(fonts_.window);

    BuildWindowControls();
    BuildPanelControls();
    BuildFrameControls();
    ApplyStackingOrder();
    ApplyTabOrder();
    ApplyAccessibleNames();
    ConnectHandlers();

    // The first control of the tab order; it takes the focus as soon as the window is active.
    Company->setFocus(Qt::OtherFocusReason);
}

void OrderWindow::Place(QWidget* control, QWidget* container, const QRect& twips) {
    const auto* picture = qobject_cast<PictureBox*>(container);
    const int offset = picture ? picture->ClientOffset() : 0;
    control->setGeometry(twips.translated(offset, offset));
}

TextBox* OrderWindow::MakeTextBox(const char* name, const QString& text, QWidget* container,
                                  const QRect& twips) {
    auto* box = new TextBox(text, container);
    box->setObjectName(QLatin1String(name));
    box->setFont(fonts_.regular);
    Place(box, container, twips);
    return box;
}

QLabel* OrderWindow::MakeLabel(const char* name, const QString& text, const QFont& font,
                               QWidget* container, const QRect& twips) {
    auto* label = new QLabel(text, container);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    Place(label, container, twips);
    return label;
}

QPushButton* OrderWindow::MakeButton(const char* name, const QString& caption, const QFont& font,
                                     QWidget* container, const QRect& twips) {
    auto* button = new CommandButton(caption, container);
    button->setObjectName(QLatin1String(name));
    button->setFont(font);
    // Enter presses the command button that has the focus; elsewhere it presses PrintReorder.
    button->setAutoDefault(true);
    Place(button, container, twips);
    return button;
}

OptionButton* OrderWindow::MakeOption(const QString& name, const QString& caption,
                                      QWidget* container, const QRect& twips) {
    auto* option = new OptionButton(caption, container);
    option->setObjectName(name);
    option->setFont(fonts_.regular);
    Place(option, container, twips);
    return option;
}

void OrderWindow::BuildWindowControls() {
    Label3D1 = new PictureBox(PictureBox::Border::Sunken3D, this);
    Label3D1->setObjectName(QStringLiteral("Label3D1"));
    Label3D1->setGeometry(Twips(45, 75, 5925, 6180));

    CardName = MakeTextBox("CardName", QStringLiteral("Name As It Appears On Credit Card"), this,
                           Twips(240, 3840, 3372, 285));
    CardNum = MakeTextBox("CardNum", QStringLiteral("Credit Card Number"), this,
                          Twips(240, 4080, 3372, 285));
    CardExp = MakeTextBox("CardExp", QStringLiteral("Card Expiration"), this,
                          Twips(3960, 3960, 1572, 285));
    for (TextBox* card : {CardName, CardNum, CardExp}) {
        QPalette palette = card->palette();
        palette.setColor(QPalette::Active, QPalette::Text, classic::kBlue);
        palette.setColor(QPalette::Inactive, QPalette::Text, classic::kBlue);
        card->setPalette(palette);
        card->setEnabled(false);
    }

    Label12 = MakeLabel("Label12", texts::kProductDescription, fonts_.regular, this,
                        Twips(6240, 240, 2070, 3045));
    Label11 = MakeLabel("Label11", texts::kSourceCodeOffer, fonts_.window, this,
                        Twips(6240, 3225, 2100, 840));
    Label13 = MakeLabel("Label13", texts::kCardServiceOffer, fonts_.window, this,
                        Twips(6195, 4140, 2145, 765));
    Command1 = MakeButton("Command1", QStringLiteral("Credit Card Info!"), fonts_.window, this,
                          Twips(6195, 5100, 2190, 510));
    Command2 = MakeButton("Command2", QStringLiteral("&Exit"), fonts_.window, this,
                          Twips(6645, 5730, 1335, 240));
}

void OrderWindow::BuildPanelControls() {
    QWidget* panel = Label3D1;
    Company = MakeTextBox("Company", QStringLiteral("Company"), panel, Twips(120, 120, 5652, 285));
    FirstName =
        MakeTextBox("FirstName", QStringLiteral("First Name"), panel, Twips(120, 360, 2772, 285));
    LastName =
        MakeTextBox("LastName", QStringLiteral("Last Name"), panel, Twips(2880, 360, 2892, 285));
    CompuserveMem =
        MakeTextBox("CompuserveMem",
                    QStringLiteral("Compuserve, AOL, Internet, or MCI Mail Address (If Member)"),
                    panel, Twips(120, 600, 5652, 285));
    Address = MakeTextBox("Address", QStringLiteral("Address"), panel, Twips(120, 840, 5652, 285));
    City = MakeTextBox("City", QStringLiteral("City"), panel, Twips(120, 1080, 2772, 285));
    State =
        MakeTextBox("State", QStringLiteral("State/Country"), panel, Twips(2880, 1080, 1332, 285));
    Zip = MakeTextBox("Zip", QStringLiteral("Zip"), panel, Twips(4200, 1080, 1572, 285));
    DayPhone = MakeTextBox("DayPhone", QStringLiteral("Day Phone With Area Code"), panel,
                           Twips(120, 1320, 2772, 285));
    FaxPhone = MakeTextBox("FaxPhone", QStringLiteral("Fax Phone With Area Code"), panel,
                           Twips(2880, 1320, 2892, 285));

    Frame1 = new QGroupBox(QStringLiteral("Delivery As:"), panel);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(fonts_.regular);
    Place(Frame1, panel, Twips(120, 1680, 2292, 972));

    Label5 = MakeLabel("Label5", QStringLiteral("Number  Of Copies"), fonts_.regular, panel,
                       Twips(2520, 1680, 1455, 255));
    Text1 = MakeTextBox("Text1", QString(), panel, Twips(4080, 1680, 492, 288));
    Label1 = MakeLabel("Label1", QString(), fonts_.regular, panel, Twips(4680, 1680, 1095, 255));
    Label6 = MakeLabel("Label6", QStringLiteral("New YorkSales Tax "), fonts_.regular, panel,
                       Twips(2520, 2280, 1815, 255));
    Label2 = MakeLabel("Label2", QString(), fonts_.regular, panel, Twips(4680, 2280, 1095, 255));
    Label8 = MakeLabel("Label8", QStringLiteral("Source Code:"), fonts_.regular, panel,
                       Twips(2520, 2565, 1815, 255));
    Label7 = MakeLabel("Label7", QString(), fonts_.regular, panel, Twips(4560, 2565, 1200, 330));

    Frame2 = new QGroupBox(QStringLiteral("Payment Method"), panel);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(fonts_.regular);
    Place(Frame2, panel, Twips(120, 2760, 2292, 852));

    Label9 = MakeLabel("Label9", QStringLiteral("No C.O.D. Orders"), fonts_.window, panel,
                       Twips(2505, 3000, 1275, 390));
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label9->resize(Label9->width(), Label9->heightForWidth(Label9->width()));  // grows to fit
    Label4 = MakeLabel("Label4", QStringLiteral("Total"), fonts_.regular, panel,
                       Twips(4200, 3168, 492, 252));
    Label3 = MakeLabel("Label3", QString(), fonts_.total, panel, Twips(4680, 3165, 1095, 255));

    Picture3 = new PictureBox(PictureBox::Border::Plain, panel);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    QPalette rule = Picture3->palette();
    rule.setColor(QPalette::Window, classic::kBlack);
    rule.setColor(QPalette::WindowText, classic::kBlack);
    Picture3->setPalette(rule);
    Place(Picture3, panel, Twips(2556, 3552, 3216, 60));

    Original = MakeTextBox(
        "Original",
        texts::kOriginalPrefix + QString::fromStdString(BuildTexts::Configured().ServiceWebAddress),
        panel, Twips(120, 4440, 5652, 372));
    Comments1 = MakeTextBox("Comments1", QStringLiteral("Comments, Suggestions, Bugs?"), panel,
                            Twips(120, 4800, 5652, 324));

    Picture2 = new PictureBox(PictureBox::Border::Sunken3D, panel);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFont(fonts_.cardMarks);
    Picture2->SetPicture(ResourcePicture(QStringLiteral(":/zentrova/card-marks.png")));
    Place(Picture2, panel, Twips(150, 5160, 4335, 780));

    Picture1 = new PictureBox(PictureBox::Border::None, panel);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Place(Picture1, panel, Twips(105, 5205, 4725, 540));

    PrintReorder = MakeButton("PrintReorder", QStringLiteral("&Print"), fonts_.regular, panel,
                              Twips(4920, 5265, 840, 375));
    Cancel = MakeButton("Cancel", QStringLiteral("&Cancel"), fonts_.regular, panel,
                        Twips(4920, 5700, 840, 375));
    for (QPushButton* button : {PrintReorder, Cancel}) {
        button->setFlat(true);
        button->setStyleSheet(kFlatButtonStyle);
    }
    PrintReorder->setDefault(true);

    Label10 = MakeLabel("Label10", QString::fromStdString(BuildTexts::Configured().CopyrightNotice),
                        fonts_.regular, panel, Twips(255, 5925, 4290, 255));
    Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void OrderWindow::BuildFrameControls() {
    Option1 = MakeOption(QStringLiteral("Option1"), QStringLiteral("3.5"), Frame1,
                         Twips(120, 240, 615, 255));
    Option2 = MakeOption(QStringLiteral("Option2"), QStringLiteral("5.25"), Frame1,
                         Twips(960, 240, 735, 255));
    Option3 = MakeOption(QStringLiteral("Option3"), QStringLiteral("Internet E-Mail "), Frame1,
                         Twips(120, 480, 2052, 372));

    const std::array<QRect, 4> places{Twips(120, 240, 975, 255), Twips(120, 480, 852, 252),
                                      Twips(960, 240, 852, 252), Twips(960, 480, 1215, 255)};
    const std::array<QString, 4> captions{QStringLiteral("Check"), QStringLiteral("Other"),
                                          QStringLiteral("VISA"), QStringLiteral("MasterCard")};
    for (std::size_t index = 0; index < Option4.size(); ++index) {
        Option4[index] = MakeOption(QStringLiteral("Option4(%1)").arg(index), captions[index],
                                    Frame2, places[index]);
        Option4[index]->setProperty("index", static_cast<int>(index));
    }
}

// Front to back as the window was designed; labels lie on their container's surface, behind
// every other control of it. Raising from the back leaves the first of each list in front.
void OrderWindow::ApplyStackingOrder() {
    const std::vector<QWidget*> window{Command2, Command1, CardExp, CardNum, CardName,
                                       Label3D1, Label13,  Label11, Label12};
    const std::vector<QWidget*> panel{
        Picture2,  Frame2, Company,  FirstName,    LastName, CompuserveMem, Address,  City,
        State,     Zip,    DayPhone, FaxPhone,     Frame1,   Text1,         Picture3, Original,
        Comments1, Cancel, Picture1, PrintReorder, Label10,  Label9,        Label5,   Label1,
        Label6,    Label2, Label8,   Label7,       Label4,   Label3};
    const std::vector<QWidget*> frame2{Option4[3], Option4[2], Option4[1], Option4[0]};
    const std::vector<QWidget*> frame1{Option1, Option2, Option3};
    for (const std::vector<QWidget*>* list : {&window, &panel, &frame2, &frame1}) {
        for (auto control = list->rbegin(); control != list->rend(); ++control) {
            (*control)->raise();
        }
    }
}

// Tab indexes 0 to 45 over all 46 controls; labels, frames and picture boxes never take the
// focus, so the Tab key visits the others in this order.
void OrderWindow::ApplyTabOrder() {
    const std::vector<QWidget*> byTabIndex{
        Company,    FirstName,  LastName,     CompuserveMem, Address,  City,     State,
        Zip,        DayPhone,   FaxPhone,     Option1,       Option2,  Option3,  Text1,
        Option4[0], Option4[1], Option4[2],   Option4[3],    CardName, CardNum,  CardExp,
        Original,   Comments1,  PrintReorder, Cancel,        Label3D1, Picture1, Picture3,
        Frame1,     Label3,     Label4,       Label7,        Label8,   Label2,   Label6,
        Label1,     Label5,     Frame2,       Label9,        Picture2, Label12,  Label11,
        Label13,    Command1,   Command2,     Label10};
    QWidget* previous = nullptr;
    for (std::size_t index = 0; index < byTabIndex.size(); ++index) {
        QWidget* control = byTabIndex[index];
        control->setProperty("tabIndex", static_cast<int>(index));
        if (control->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void OrderWindow::ApplyAccessibleNames() {
    const std::vector<std::pair<QWidget*, const char*>> names{
        {Label3D1, "Order details"},
        {CardName, "Name as it appears on the credit card"},
        {CardNum, "Credit card number"},
        {CardExp, "Credit card expiration date"},
        {Label12, "About Zentrova!"},
        {Label11, "Source code offer"},
        {Label13, "Credit card order service"},
        {Command1, "Credit card order service information"},
        {Command2, "Exit"},
        {Company, "Company"},
        {FirstName, "First name"},
        {LastName, "Last name"},
        {CompuserveMem, "CompuServe, AOL, Internet or MCI Mail address"},
        {Address, "Address"},
        {City, "City"},
        {State, "State or country"},
        {Zip, "Zip code"},
        {DayPhone, "Day phone with area code"},
        {FaxPhone, "Fax phone with area code"},
        {Frame1, "Delivery as"},
        {Label5, "Number of copies:"},
        {Text1, "Number of copies"},
        {Label1, "Price"},
        {Label6, "New York sales tax:"},
        {Label2, "Sales tax"},
        {Label8, "Source code:"},
        {Label7, "Source code charge"},
        {Frame2, "Payment method"},
        {Label9, "No C.O.D. orders"},
        {Label4, "Total:"},
        {Label3, "Total"},
        {Picture3, "Rule"},
        {Original, "Note"},
        {Comments1, "Comments, suggestions, bugs"},
        {Picture2, "Accepted credit cards"},
        {Picture1, "Thank-you banner"},
        {PrintReorder, "Print the order form"},
        {Cancel, "Cancel"},
        {Label10, "Copyright notice"},
        {Option1, "Delivery on 3.5 inch diskette"},
        {Option2, "Delivery on 5.25 inch diskette"},
        {Option3, "Delivery by Internet e-mail"},
        {Option4[0], "Pay by check"},
        {Option4[1], "Pay by other means"},
        {Option4[2], "Pay by VISA"},
        {Option4[3], "Pay by MasterCard"},
    };
    for (const auto& [control, name] : names) {
        control->setAccessibleName(QString::fromUtf8(name));
    }
    setAccessibleName(QStringLiteral("Order form"));
    setAccessibleDescription(QStringLiteral("Background: a dollar sign"));
    Picture2->setAccessibleDescription(
        QStringLiteral("The marks of VISA, MasterCard, American Express and Discover"));
    Picture3->setAccessibleDescription(QStringLiteral("A black line under the amounts"));
    Label5->setBuddy(Text1);
    // A label's accessible name says what it is; its text reaches a screen reader as the
    // description.
    for (QLabel* label : {Label12, Label11, Label13}) {
        label->setAccessibleDescription(label->text());
    }
}

void OrderWindow::ConnectHandlers() {
    for (TextBox* box :
         {Company, FirstName, LastName, CompuserveMem, Address, City, State, Zip, DayPhone,
          FaxPhone, Text1, CardName, CardNum, CardExp, Original, Comments1}) {
        connect(box, &TextBox::gotFocus, this, [this, box] { TextBox_GotFocus(*box); });
    }

    // Leaving Text1 for another control asks the questions. Switching windows (a message box
    // among them) and opening a context menu are not leaving it. The handler runs once the
    // focus has arrived, so that its message boxes do not open inside the focus change.
    connect(Text1, &TextBox::lostFocus, this, [this](Qt::FocusReason reason) {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            return;
        }
        ++pendingLostFocus_;
        QMetaObject::invokeMethod(this, &OrderWindow::Text1_LostFocus, Qt::QueuedConnection);
    });

    for (std::size_t index = 0; index < Option4.size(); ++index) {
        connect(Option4[index], &QAbstractButton::toggled, this, [this, index](bool selected) {
            if (selected) {
                Option4_Click(static_cast<int>(index));
            }
        });
    }

    connect(PrintReorder, &QPushButton::clicked, this,
            [this] { AfterPendingLostFocus([this] { emit printRequested(); }); });
    connect(Cancel, &QPushButton::clicked, this,
            [this] { AfterPendingLostFocus([this] { Cancel_Click(); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { AfterPendingLostFocus([this] { emit serviceInfoRequested(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { AfterPendingLostFocus([this] { Command2_Click(); }); });
}

void OrderWindow::AfterPendingLostFocus(std::function<void()> action) {
    if (pendingLostFocus_ > 0) {
        deferredClicks_.push_back(std::move(action));
        return;
    }
    action();
}

void OrderWindow::TextBox_GotFocus(TextBox& box) {
    SelectAllText(box);
}

void OrderWindow::Text1_LostFocus() {
    if (isVisible()) {
        WindowTotalsDialogue dialogue(*this, messageBoxes_, {Label1, Label2, Label7, Label3});
        const TotalsResult result = ComputeTotals(Utf8(Text1), dialogue);
        if (result.outcome == TotalsOutcome::CopiesOutOfRange) {
            for (QLabel* amount : {Label1, Label2, Label7, Label3}) {
                amount->clear();
                amount->setAccessibleDescription(QString());
            }
            messageBoxes_.Show(this, texts::kCopiesOutOfRangeText, texts::kCopiesOutOfRangeTitle,
                               platform::kOkExclamation);
        }
    }
    if (--pendingLostFocus_ == 0) {
        std::vector<std::function<void()>> clicks;
        clicks.swap(deferredClicks_);
        for (const auto& click : clicks) {
            click();
        }
    }
}

void OrderWindow::Option4_Click(int /*index*/) {
    const bool card = Option4[2]->isChecked() || Option4[3]->isChecked();
    for (TextBox* field : {CardName, CardNum, CardExp}) {
        field->setEnabled(card);
    }
}

void OrderWindow::Cancel_Click() {
    close();
}

void OrderWindow::Command2_Click() {
    emit exitRequested();
}

void OrderWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that no control took: Enter presses the default button, Esc the cancel button.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
                PrintReorder->click();
                return;
            }
            break;
        case Qt::Key_Escape:
            if (event->modifiers() == Qt::NoModifier) {
                Cancel->click();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void OrderWindow::paintEvent(QPaintEvent* /*event*/) {
    // The background picture at the client area's top-left corner; the panel covers most of it.
    if (!backgroundTile_.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, backgroundTile_);
    }
}

void OrderWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit unloaded();
}

void OrderWindow::HideCardMarks() {
    Picture2->hide();
}

void OrderWindow::DrawBanner(const QString& text, int pointSize, unsigned rgb) {
    QFont font = fonts_.window;
    font.setPixelSize(OrderFonts::PixelsForPoints(pointSize));
    Picture1->DrawText(text, font, QColor::fromRgb(rgb));
}

OrderDetails OrderWindow::TakeOrderDetails() const {
    OrderDetails details;
    details.Company = Utf8(Company);
    details.FirstName = Utf8(FirstName);
    details.LastName = Utf8(LastName);
    details.CompuserveMem = Utf8(CompuserveMem);
    details.Address = Utf8(Address);
    details.City = Utf8(City);
    details.State = Utf8(State);
    details.Zip = Utf8(Zip);
    details.DayPhone = Utf8(DayPhone);
    details.FaxPhone = Utf8(FaxPhone);
    details.Text1 = Utf8(Text1);
    details.Option1 = Option1->isChecked();
    details.Option2 = Option2->isChecked();
    details.Option3 = Option3->isChecked();
    for (std::size_t index = 0; index < Option4.size(); ++index) {
        details.Option4[index] = Option4[index]->isChecked();
    }
    details.CardName = Utf8(CardName);
    details.CardNum = Utf8(CardNum);
    details.CardExp = Utf8(CardExp);
    details.Original = Utf8(Original);
    details.Comments1 = Utf8(Comments1);
    return details;
}

OrderTotals OrderWindow::TakeOrderTotals() const {
    return OrderTotals{Label1->text().toStdString(), Label2->text().toStdString(),
                       Label7->text().toStdString(), Label3->text().toStdString()};
}

void OrderWindow::FocusCancel() {
    Cancel->setFocus(Qt::OtherFocusReason);
}

void OrderWindow::SetCancelCaption(const QString& caption) {
    Cancel->setText(caption);
    Cancel->setAccessibleName(WithoutAccessKeyMark(caption));
}

}  // namespace zentrova::ui

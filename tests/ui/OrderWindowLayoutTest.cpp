/*
 * Checks the order window as a user and a screen reader meet it, against expectations written out
 * by hand in pixels and words. Each test gets a freshly opened free-edition window from init(),
 * and cleanup() closes it again. The tests read the live widgets: their tree, their Tab order,
 * their places, what lies in front where they overlap, their starting texts and their accessible
 * names. Tab walks that pass Text1 must script its two questions beforehand, because leaving that
 * box asks them at once. The fit test builds a window of its own, since it also varies the fonts.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "core/EditionTexts.h"
#include "tests/support/Editions.h"
#include "tests/support/OrderWindowFixture.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/SkipPolicy.h"
#include "tests/support/TotalsQuestions.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFrame.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/WindowFonts.h"
#include "ui/order/OrderWindow.h"

using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::testing::Find;
using zentrova::testing::FocusedName;
using zentrova::testing::FrameOf;
using zentrova::testing::FreeEdition;
using zentrova::testing::Press;
using zentrova::testing::PricedEdition;
using zentrova::testing::ScriptedMessageBox;
using zentrova::ui::OrderWindow;
using zentrova::ui::WindowFonts;

// Lets a WindowFonts value travel through a QTest data column, as fixedTextsFitTheirControls
// needs. The macro has to stand outside any namespace and before the first
// addColumn<WindowFonts>().
Q_DECLARE_METATYPE(WindowFonts)

namespace {

// Every control of the window as designed: its name, its kind and its container.
const QStringList kAllControls{"Label3D1 PictureBox in Order",
                               "CardName TextBox in Order",
                               "CardNum TextBox in Order",
                               "CardExp TextBox in Order",
                               "Label12 QLabel in Order",
                               "Label11 QLabel in Order",
                               "Label13 QLabel in Order",
                               "Command1 CommandButton in Order",
                               "Command2 CommandButton in Order",
                               "Company TextBox in Label3D1",
                               "FirstName TextBox in Label3D1",
                               "LastName TextBox in Label3D1",
                               "CompuserveMem TextBox in Label3D1",
                               "Address TextBox in Label3D1",
                               "City TextBox in Label3D1",
                               "State TextBox in Label3D1",
                               "Zip TextBox in Label3D1",
                               "DayPhone TextBox in Label3D1",
                               "FaxPhone TextBox in Label3D1",
                               "Frame1 QGroupBox in Label3D1",
                               "Label5 QLabel in Label3D1",
                               "Text1 TextBox in Label3D1",
                               "Label1 QLabel in Label3D1",
                               "Label6 QLabel in Label3D1",
                               "Label2 QLabel in Label3D1",
                               "Label8 QLabel in Label3D1",
                               "Label7 QLabel in Label3D1",
                               "Frame2 QGroupBox in Label3D1",
                               "Label9 QLabel in Label3D1",
                               "Label4 QLabel in Label3D1",
                               "Label3 QLabel in Label3D1",
                               "Picture3 PictureBox in Label3D1",
                               "Original TextBox in Label3D1",
                               "Comments1 TextBox in Label3D1",
                               "Picture2 PictureBox in Label3D1",
                               "Picture1 PictureBox in Label3D1",
                               "PrintReorder CommandButton in Label3D1",
                               "Cancel CommandButton in Label3D1",
                               "Label10 QLabel in Label3D1",
                               "Option1 OptionButton in Frame1",
                               "Option2 OptionButton in Frame1",
                               "Option3 OptionButton in Frame1",
                               "Option4(0) OptionButton in Frame2",
                               "Option4(1) OptionButton in Frame2",
                               "Option4(2) OptionButton in Frame2",
                               "Option4(3) OptionButton in Frame2"};

// The window's named controls as the toolkit holds them, in the words of kAllControls. The
// toolkit's own parts of a control (a group box's or line edit's inner widgets) have no name.
QStringList ControlsOf(const QWidget& window) {
    QStringList controls;
    // findChildren() searches the whole tree, so the options inside the frames are found along
    // with the window's direct children.
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty()) {
            continue;
        }
        // className() gives the qualified name, so "zentrova::ui::PictureBox" is cut to
        // "PictureBox"; Qt's own classes such as QLabel have no prefix and stay as they are.
        QString kind = QString::fromLatin1(control->metaObject()->className());
        kind.remove(QStringLiteral("zentrova::ui::"));
        // The container is the direct parent, so an option reads "Option4(0) OptionButton in
        // Frame2" and not "in Label3D1". All three texts go in with one arg() call, so a percent
        // sign in one is never taken for the next place marker.
        controls << QStringLiteral("%1 %2 in %3")
                        .arg(control->objectName(), kind, control->parentWidget()->objectName());
    }
    return controls;
}

// Leaving Text1 asks its two questions; the tests here only walk through it.
void ExpectTotalsQuestions(ScriptedMessageBox& boxes) {
    // Call this before the keys that leave Text1: the questions come up during the walk, and
    // cleanup() fails the test if an answer is left over.
    zentrova::testing::ExpectTotalsQuestions(boxes, false, false);
}

// Presses Tab the given number of times and notes the focused control after each press. The
// starting control is therefore missing from the front of the list and appears only if the walk
// comes round to it.
QStringList TabWalk(int steps, Qt::KeyboardModifiers modifiers) {
    QStringList visited;
    for (int step = 0; step < steps; ++step) {
        // Qt treats Tab with Shift held as a step backwards, so the same key serves both
        // directions.
        Press(Qt::Key_Tab, modifiers);
        visited << FocusedName();
    }
    return visited;
}

// What a label shows of its text: the lines of its word-wrapped text within its width.
QRect WrappedTextRect(const QLabel& label) {
    // The 10000 pixel height leaves the text free to run to as many lines as it needs, so the
    // result can be higher than the label. It can be wider too, when a single word is longer than
    // the label's width, because word wrap breaks only between words.
    return label.fontMetrics().boundingRect(
        QRect(0, 0, label.width(), 10000), int(label.alignment()) | Qt::TextWordWrap, label.text());
}

// The height that n lines of text take in a label's font, as its word wrap lays them out.
int LinesHeight(const QLabel& label, int lines) {
    // For two lines the text is "X\nX". Measuring it through boundingRect() gives the same line
    // spacing as WrappedTextRect(), so the two heights can be compared for equality.
    const QString text = QStringList(lines, QStringLiteral("X")).join(QLatin1Char('\n'));
    return label.fontMetrics()
        .boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, text)
        .height();
}

}  // namespace

// QTest runs init() and cleanup() around every data row, so no row sees changes made by another. A
// _data function runs before init(), which means it can't use window_ and has to take its values
// from elsewhere, such as FreeEdition().
class OrderWindowLayoutTest : public QObject, private zentrova::testing::OrderWindowFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlIsThereOfItsKindInItsContainer();
    void windowIsAFixedToolWindowAtItsPlace();
    void tabVisitsTheFocusableControlsInOrderAndWrapsRound();
    void shiftTabVisitsThemInReverse();
    void tabStopsAtTheSelectedPaymentAndTheEnabledCardFields();
    void controlsSitWhereTheirContainersPutThem_data();
    void controlsSitWhereTheirContainersPutThem();
    void overlapsShowTheControlInFront_data();
    void overlapsShowTheControlInFront();
    void windowOpensInItsStartingState();
    void theEditionsTextsStandInTheWindow_data();
    void theEditionsTextsStandInTheWindow();
    void fixedTextsFitTheirControls_data();
    void fixedTextsFitTheirControls();
    void everyControlIsReadByWhatItShows_data();
    void everyControlIsReadByWhatItShows();
    void nothingIsDescribedBeyondWhatItShows();
    void theBannerIsReadByItsWords();
    void theFramesTitlesAreTextsOfTheirOwn();
};

void OrderWindowLayoutTest::initTestCase() {
    // Runs once, ahead of every init(), so it is done before the first window is built.
    zentrova::ui::LoadPictureResources();
}

void OrderWindowLayoutTest::init() {
    // If the window does not open, the failure here keeps QTest from running the test function,
    // which would otherwise use window_ unchecked.
    QVERIFY(OpenWindow(FreeEdition()));
}

void OrderWindowLayoutTest::cleanup() {
    CloseWindow();  // fails the test if a scripted answer was left
}

// Each of the 46 controls once, of its kind and in its container, and nothing else: the card
// fields on the window, in front of the panel; the options in their frames.
void OrderWindowLayoutTest::everyControlIsThereOfItsKindInItsContainer() {
    QStringList shown = ControlsOf(*window_);
    QStringList designed = kAllControls;
    // The order in which findChildren() meets the controls is no part of this test, so both lists
    // are sorted. Comparing whole lists still catches a missing control, an extra one, a repeated
    // name, a wrong kind or a wrong container.
    shown.sort();
    designed.sort();
    QCOMPARE(shown, designed);
}

void OrderWindowLayoutTest::windowIsAFixedToolWindowAtItsPlace() {
    QCOMPARE(window_->objectName(), QStringLiteral("Order"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Order Form"));
    QCOMPARE(FrameOf(*window_), QStringLiteral("plain window, title bar, fixed at 561 x 420"));
    // geometry() leaves out the title bar and border, so (29, 24) is the corner of the client area
    // on the screen.
    QCOMPARE(window_->geometry(), QRect(29, 24, 561, 420));
    QCOMPARE(window_->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(window_->font().bold());
    // pixelSize() is -1 for a font sized in points, so this also checks that the size was set in
    // pixels.
    QCOMPARE(window_->font().pixelSize(), 11);
    // Both full Tab walks below start from this control and rely on it having the focus at
    // opening.
    QCOMPARE(FocusedName(), QStringLiteral("Company"));
}

void OrderWindowLayoutTest::tabVisitsTheFocusableControlsInOrderAndWrapsRound() {
    ExpectTotalsQuestions(*boxes_);  // Tab leaves Text1 once
    // No option is selected at opening, so all seven are stops of their own. With the 13 enabled
    // text boxes and the 4 command buttons that makes 24 stops, and the twenty-fourth press lands
    // on Company again.
    const QStringList expected{
        "FirstName", "LastName",     "CompuserveMem", "Address",    "City",       "State",
        "Zip",       "DayPhone",     "FaxPhone",      "Option1",    "Option2",    "Option3",
        "Text1",     "Option4(0)",   "Option4(1)",    "Option4(2)", "Option4(3)", "Original",
        "Comments1", "PrintReorder", "Cancel",        "Command1",   "Command2",   "Company"};
    QCOMPARE(TabWalk(expected.size(), Qt::NoModifier), expected);
}

void OrderWindowLayoutTest::shiftTabVisitsThemInReverse() {
    ExpectTotalsQuestions(*boxes_);
    // The same 24 stops backwards: the first step from Company goes round to Command2, and the
    // last arrives at Company. Text1 is left once in this direction too, so its questions are
    // scripted here as well.
    const QStringList expected{
        "Command2",   "Command1",   "Cancel",        "PrintReorder", "Comments1", "Original",
        "Option4(3)", "Option4(2)", "Option4(1)",    "Option4(0)",   "Text1",     "Option3",
        "Option2",    "Option1",    "FaxPhone",      "DayPhone",     "Zip",       "State",
        "City",       "Address",    "CompuserveMem", "LastName",     "FirstName", "Company"};
    QCOMPARE(TabWalk(expected.size(), Qt::ShiftModifier), expected);
}

void OrderWindowLayoutTest::tabStopsAtTheSelectedPaymentAndTheEnabledCardFields() {
    // Choosing VISA is what brings the three card fields, disabled at opening, into the walk.
    Find<QRadioButton>(*window_, "Option4(2)")->click();  // VISA
    Find<QRadioButton>(*window_, "Option2")->click();
    // FaxPhone is the stop just before the first frame, so the walk starts with the delivery
    // options. A selected option makes its group a single stop: Option1 and Option3 are passed
    // over, and so are the other three payments.
    Find(*window_, "FaxPhone")->setFocus(Qt::OtherFocusReason);
    ExpectTotalsQuestions(*boxes_);
    const QStringList expected{"Option2", "Text1",   "Option4(2)", "CardName",
                               "CardNum", "CardExp", "Original"};
    QCOMPARE(TabWalk(expected.size(), Qt::NoModifier), expected);
}

void OrderWindowLayoutTest::controlsSitWhereTheirContainersPutThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("onWindow");
    // Twips to pixels by hand, through each container: the panel Label3D1 at (45, 75) twips
    // = (3, 5) px with a 2 px sunken border; frames place their options from their corner.
    QTest::newRow("Option4(2)") << "Option4(2)" << QRect(3 + 2 + 8 + 64, 5 + 2 + 184 + 16, 57, 17);
    // Label3D1 adds its corner and its border once: 3 + 2 + 272 = 277 across and 5 + 2 + 112 = 119
    // down.
    QTest::newRow("Text1") << "Text1" << QRect(3 + 2 + 272, 5 + 2 + 112, 33, 19);
    QTest::newRow("Label3") << "Label3" << QRect(3 + 2 + 312, 5 + 2 + 211, 73, 17);
    QTest::newRow("PrintReorder") << "PrintReorder" << QRect(3 + 2 + 328, 5 + 2 + 351, 56, 25);
    // The card fields and Command2 are children of the window itself, so no panel corner or border
    // is added to their places.
    QTest::newRow("CardExp") << "CardExp" << QRect(264, 264, 105, 19);
    QTest::newRow("Command2") << "Command2" << QRect(443, 382, 89, 16);
    // The picture is 285 x 48 pixels and the box is 4 larger each way, 289 x 52. From x = 15 it
    // reaches to 303, the span that the overlap rows below count on.
    QTest::newRow("Picture2 sized to its picture")
        << "Picture2" << QRect(3 + 2 + 10, 5 + 2 + 344, 285 + 4, 48 + 4);
}

void OrderWindowLayoutTest::controlsSitWhereTheirContainersPutThem() {
    QFETCH(QString, name);
    QFETCH(QRect, onWindow);
    QWidget* control = Find(*window_, name);
    QVERIFY(control);
    // mapTo() adds up the positions through every container on the way. For Option4(2) that is the
    // frame and then the panel: 3 + 2 + 8 + 64 = 77 and 5 + 2 + 184 + 16 = 207.
    QCOMPARE(QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size()), onWindow);
}

void OrderWindowLayoutTest::overlapsShowTheControlInFront_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("inFront");
    // CardName spans y 256-274, CardNum 272-290 on the window.
    QTest::newRow("CardNum over CardName") << QPoint(100, 273) << "CardNum";
    // At y = 262 CardNum has not begun, so this row shows that CardNum hides only the shared
    // strip, 272 to 274, and not the whole of CardName.
    QTest::newRow("CardName above the overlap") << QPoint(100, 262) << "CardName";
    QTest::newRow("card field over the panel") << QPoint(20, 260) << "CardName";
    // Picture1 spans x 12-326, Picture2 x 15-303, both from y 351 on.
    QTest::newRow("Picture2 over Picture1") << QPoint(100, 370) << "Picture2";
    // x = 13 lies between Picture1's left edge at 12 and Picture2's at 15, so only Picture1 can be
    // hit there.
    QTest::newRow("Picture1's left strip") << QPoint(13, 370) << "Picture1";
    // x = 320 is past Picture2's last column, 303, and still within Picture1, which ends at 326.
    QTest::newRow("Picture1's right strip") << QPoint(320, 370) << "Picture1";
    // Company spans y 15-33, FirstName 31-49.
    QTest::newRow("Company over FirstName") << QPoint(50, 32) << "Company";
    QTest::newRow("FirstName over DayPhone's row above") << QPoint(50, 48) << "FirstName";
    QTest::newRow("Original over Comments1") << QPoint(50, 327) << "Original";
    // FirstName spans x 13-197, LastName from 197 on.
    QTest::newRow("FirstName over LastName's left edge") << QPoint(197, 40) << "FirstName";
}

void OrderWindowLayoutTest::overlapsShowTheControlInFront() {
    QFETCH(QPoint, point);
    QFETCH(QString, inFront);
    // childAt() returns the innermost visible widget at the point, in window coordinates, and null
    // where there is none. Disabled controls count as well, which is why the card fields can be
    // hit before a payment is chosen.
    const QWidget* hit = window_->childAt(point);
    QVERIFY(hit);
    QCOMPARE(hit->objectName(), inFront);
}

void OrderWindowLayoutTest::windowOpensInItsStartingState() {
    // All 16 text boxes are listed. Their prompts are real text and not placeholders, so text()
    // returns them; Text1 alone starts empty.
    const QList<std::pair<QString, QString>> startingTexts{
        {"Company", "Company"},
        {"FirstName", "First Name"},
        {"LastName", "Last Name"},
        {"CompuserveMem", "Compuserve, AOL, Internet, or MCI Mail Address (If Member)"},
        {"Address", "Address"},
        {"City", "City"},
        {"State", "State/Country"},
        {"Zip", "Zip"},
        {"DayPhone", "Day Phone With Area Code"},
        {"FaxPhone", "Fax Phone With Area Code"},
        {"Text1", ""},
        {"CardName", "Name As It Appears On Credit Card"},
        {"CardNum", "Credit Card Number"},
        {"CardExp", "Card Expiration"},
        {"Original", "For Credit Card orders, Visit www.palvarin.example.com"},
        {"Comments1", "Comments, Suggestions, Bugs?"},
    };
    for (const auto& [name, text] : startingTexts) {
        QCOMPARE(Find<QLineEdit>(*window_, name)->text(), text);
    }
    // With nothing checked in either frame, every option is a Tab stop, which the two full walks
    // rely on.
    for (const QRadioButton* option : window_->findChildren<QRadioButton*>()) {
        QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
    }
    for (const char* card : {"CardName", "CardNum", "CardExp"}) {
        const QLineEdit* field = Find<QLineEdit>(*window_, card);
        QVERIFY(!field->isEnabled());
        // A disabled field is drawn from the palette's Disabled group, so the colour is asked of
        // the Active group by name: blue is what the text turns to once the field is enabled.
        QCOMPARE(field->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));
    }
    // These amounts stay blank until the totals are worked out. An empty label compares equal to
    // QString().
    for (const char* amount : {"Label1", "Label2", "Label7", "Label3"}) {
        QCOMPARE(Find<QLabel>(*window_, amount)->text(), QString());
    }
    QCOMPARE(Find<QAbstractButton>(*window_, "Cancel")->text(),
             zentrova::testing::texts::kCancelCaption);
    // isVisible() is true only if the window and the panel around the picture are shown as well.
    QVERIFY(Find(*window_, "Picture2")->isVisible());
    const QLabel* label9 = Find<QLabel>(*window_, "Label9");
    QCOMPARE(label9->height(), WrappedTextRect(*label9).height());  // grown to fit its text
    const QString description = Find<QLabel>(*window_, "Label12")->text();
    // The length and the opening words stand in for the whole text, so an edit to the description
    // that changes its length has to change this number too.
    QCOMPARE(description.size(), 424);
    QVERIFY(description.startsWith(QStringLiteral("Zentrova! ")));
}

// The texts that come with the edition: the note's web address, the copyright line and the price
// at the end of the source-code offer.
void OrderWindowLayoutTest::theEditionsTextsStandInTheWindow_data() {
    QTest::addColumn<bool>("priced");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("copyright");
    QTest::addColumn<QString>("offerEnd");
    // A price in whole dollars stands without cents in the offer, "$25", although the total in
    // Label3 is written "$25.00".
    QTest::newRow("free edition") << false
                                  << "For Credit Card orders, Visit www.palvarin.example.com"
                                  << "Copyright (c) 2026 Zentrova Software"
                                  << "order the source codes today at only $25";
    QTest::newRow("priced edition")
        << true << "For Credit Card orders, Visit www.card-orders.example.org"
        << "Copyright (c) 2026 Kowalczyk-Vandenberghe"
        << "order the source codes today at only $7.50";
}

void OrderWindowLayoutTest::theEditionsTextsStandInTheWindow() {
    QFETCH(bool, priced);
    QFETCH(QString, original);
    QFETCH(QString, copyright);
    QFETCH(QString, offerEnd);
    // init() has already opened the free edition, so the window is opened again here with the
    // edition of the row.
    QVERIFY(OpenWindow(priced ? PricedEdition() : FreeEdition()));
    QCOMPARE(Box("Original")->text(), original);
    QCOMPARE(Find<QLabel>(*window_, "Label10")->text(), copyright);
    const QString offer = Find<QLabel>(*window_, "Label11")->text();
    // Only the end of the offer depends on the edition's price, so only the end is compared; a
    // failure prints the whole text.
    QVERIFY2(offer.endsWith(offerEnd), qPrintable(offer));
}

void OrderWindowLayoutTest::fixedTextsFitTheirControls_data() {
    QTest::addColumn<WindowFonts>("fonts");
    QTest::addColumn<bool>("priced");
    for (const bool priced : {false, true}) {
        const char* edition = priced ? "priced edition" : "free edition";
        // The test function looks for the word "Tahoma" at the start of the row's name to decide
        // whether to skip, so the two must change together.
        QTest::addRow("Tahoma, %s", edition) << WindowFonts::Standard() << priced;
        QTest::addRow("fallback, %s", edition) << WindowFonts::Fallback() << priced;
    }
}

void OrderWindowLayoutTest::fixedTextsFitTheirControls() {
    QFETCH(WindowFonts, fonts);
    QFETCH(bool, priced);
    // Declared before the window that is given a reference to it, so it is destroyed after the
    // window.
    ScriptedMessageBox boxes;
    OrderWindow window(priced ? PricedEdition() : FreeEdition(), boxes, fonts);
    // Without the font, measuring would say nothing about Tahoma, so those rows are skipped. The
    // fallback rows run on every machine.
    if (QLatin1String(QTest::currentDataTag()).startsWith(QLatin1String("Tahoma")) &&
        !fonts.tahoma) {
        ZENTROVA_QSKIP("Wine's Tahoma (Debian package fonts-wine) is not installed");
    }
    // These are the nine labels with fixed text. The other four hold the amounts and are empty
    // here.
    for (const char* name : {"Label12", "Label11", "Label13", "Label9", "Label5", "Label6",
                             "Label8", "Label4", "Label10"}) {
        const QLabel* label = Find<QLabel>(window, name);
        const QRect text = WrappedTextRect(*label);
        // Height fails when the text wraps to more lines than the label holds, width when one word
        // is too long to fit. The message gives both sizes, needed and available.
        QVERIFY2(text.width() <= label->width() && text.height() <= label->height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3 in %4x%5")
                                .arg(name)
                                .arg(text.width())
                                .arg(text.height())
                                .arg(label->width())
                                .arg(label->height())));
    }
    // Label9 shows two centred lines; "Number  Of Copies" stays on one line.
    const QLabel* label9 = Find<QLabel>(window, "Label9");
    QCOMPARE(WrappedTextRect(*label9).height(), LinesHeight(*label9, 2));
    const QLabel* label5 = Find<QLabel>(window, "Label5");
    QCOMPARE(WrappedTextRect(*label5).height(), LinesHeight(*label5, 1));

    // Captions on one line: text beside an option's 13 px indicator, a button's within its
    // bevel, the starting texts within a box's frame and margins.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The "&" marks the access key and takes no room on the button, so "&Close" is measured as
        // "Close". The caption is copied first because remove() changes the string it is called
        // on.
        const QString caption = QString(button->text()).remove('&');
        // An option gives up 17 pixels, the 13 of its indicator and 4 more, so Option4(2) at 57
        // wide has 40 for its caption. PrintReorder at 56 wide has 52.
        const int room =
            qobject_cast<const QRadioButton*>(button) ? button->width() - 17 : button->width() - 4;
        QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= room,
                 qPrintable(button->objectName()));
    }
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        // Eight pixels of the width and four of the height are kept for the frame and margins:
        // Text1, 33 x 19, has 25 x 15 left for its text.
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= box->width() - 8,
                 qPrintable(box->objectName()));
        QVERIFY2(box->fontMetrics().height() <= box->height() - 4, qPrintable(box->objectName()));
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        // A frame's title is held to 16 pixels less than the frame's width.
        QVERIFY(frame->fontMetrics().horizontalAdvance(frame->title()) <= frame->width() - 16);
    }
}

// What a screen reader is given for each control at start: its role, and as its name the text
// the window shows on it (a caption without its "&") or, for the number of copies, beside it.
// The amounts and the banner are empty until they are written; the picture boxes are a panel,
// a picture, a text and a blank, never a window of their own.
void OrderWindowLayoutTest::everyControlIsReadByWhatItShows_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // Must be the same edition that init() opens, since two rows below take their expected text
    // from it.
    const auto& texts = FreeEdition().Texts;
    // The control's name serves as the row's name and as its first value. The role is stored as an
    // int, which QTest can keep in a column and print without further declarations.
    const auto row = [](const char* control, QAccessible::Role role, const QString& name) {
        QTest::newRow(control) << QString::fromLatin1(control) << int(role) << name;
    };
    row("Label3D1", QAccessible::Pane, QString());
    row("CardName", QAccessible::EditableText, "Name As It Appears On Credit Card");
    row("CardNum", QAccessible::EditableText, "Credit Card Number");
    row("CardExp", QAccessible::EditableText, "Card Expiration");
    row("Label13", QAccessible::StaticText,
        "Need Someone to handle your Credit Card Orders CHEAP?\?\?! Click the button below!");
    row("Command1", QAccessible::Button, "Credit Card Info!");
    row("Command2", QAccessible::Button, "Exit");
    row("Company", QAccessible::EditableText, "Company");
    row("FirstName", QAccessible::EditableText, "First Name");
    row("LastName", QAccessible::EditableText, "Last Name");
    row("CompuserveMem", QAccessible::EditableText,
        "Compuserve, AOL, Internet, or MCI Mail Address (If Member)");
    row("Address", QAccessible::EditableText, "Address");
    row("City", QAccessible::EditableText, "City");
    row("State", QAccessible::EditableText, "State/Country");
    row("Zip", QAccessible::EditableText, "Zip");
    row("DayPhone", QAccessible::EditableText, "Day Phone With Area Code");
    row("FaxPhone", QAccessible::EditableText, "Fax Phone With Area Code");
    row("Frame1", QAccessible::Grouping, "Delivery As:");
    // Names are compared exactly, so the double space here and the space after "Internet E-Mail "
    // further down are part of what is expected.
    row("Label5", QAccessible::StaticText, "Number  Of Copies");
    // Text1 is empty at opening and has no text of its own to be read by, so it takes the name of
    // Label5 beside it.
    row("Text1", QAccessible::EditableText, "Number  Of Copies");
    row("Label1", QAccessible::StaticText, QString());
    row("Label6", QAccessible::StaticText, "New YorkSales Tax ");
    row("Label2", QAccessible::StaticText, QString());
    row("Label8", QAccessible::StaticText, "Source Code:");
    row("Label7", QAccessible::StaticText, QString());
    row("Frame2", QAccessible::Grouping, "Payment Method");
    row("Label9", QAccessible::StaticText, "No C.O.D. Orders");
    row("Label4", QAccessible::StaticText, "Total");
    row("Label3", QAccessible::StaticText, QString());
    row("Picture3", QAccessible::Whitespace, QString());
    row("Original", QAccessible::EditableText,
        "For Credit Card orders, Visit " + QString::fromStdString(texts.ServiceWebAddress));
    row("Comments1", QAccessible::EditableText, "Comments, Suggestions, Bugs?");
    // The picture's name lists the cards, since its drawing holds no text that a screen reader
    // could reach.
    row("Picture2", QAccessible::Graphic, "VISA, MasterCard, American Express Cards, Discover");
    row("Picture1", QAccessible::StaticText, QString());
    row("PrintReorder", QAccessible::Button, "Print");
    row("Cancel", QAccessible::Button, "Cancel");
    row("Label10", QAccessible::StaticText, QString::fromStdString(texts.CopyrightNotice));
    row("Option1", QAccessible::RadioButton, "3.5");
    row("Option2", QAccessible::RadioButton, "5.25");
    row("Option3", QAccessible::RadioButton, "Internet E-Mail ");
    row("Option4(0)", QAccessible::RadioButton, "Check");
    row("Option4(1)", QAccessible::RadioButton, "Other");
    row("Option4(2)", QAccessible::RadioButton, "VISA");
    row("Option4(3)", QAccessible::RadioButton, "MasterCard");
    // The two long texts read as the window shows them, whatever their wording.
    for (const char* label : {"Label12", "Label11"}) {
        // "(its text)" is a marker, not an expected name: the test function replaces it with the
        // label's own text, and both places must spell it the same way.
        row(label, QAccessible::StaticText, QStringLiteral("(its text)"));
    }
}

void OrderWindowLayoutTest::everyControlIsReadByWhatItShows() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QWidget* widget = Find(*window_, control);
    if (name == QLatin1String("(its text)")) {
        name = qobject_cast<QLabel*>(widget)->text();
        // Without this check an empty label with an empty name would pass.
        QVERIFY(!name.isEmpty());
    }
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(read != nullptr);
    QCOMPARE(int(read->role()), role);
    QCOMPARE(read->text(QAccessible::Name), name);
}

void OrderWindowLayoutTest::nothingIsDescribedBeyondWhatItShows() {
    QList<QWidget*> everything = window_->findChildren<QWidget*>();
    // findChildren() does not include the window itself, so it is added to the list. The unnamed
    // inner widgets of the controls are in it already and are checked too.
    everything << window_.get();
    for (QWidget* widget : everything) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(read != nullptr);
        // Qt falls back to a widget's tooltip when it has no accessible description, so adding a
        // tooltip to a control also fails here.
        QVERIFY2(read->text(QAccessible::Description).isEmpty(), qPrintable(widget->objectName()));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(window_.get())->text(QAccessible::Name),
             QStringLiteral("Order Form"));
}

// A frame draws its title itself; flat review reaches it only as a text of its own, at the top
// of the frame, in front of nothing that takes a click.
void OrderWindowLayoutTest::theFramesTitlesAreTextsOfTheirOwn() {
    for (const auto& [frame, title] :
         {std::pair{"Frame1", "Delivery As:"}, std::pair{"Frame2", "Payment Method"}}) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(Find(*window_, frame));
        QStringList texts;
        for (int index = 0; index < read->childCount(); ++index) {
            QAccessibleInterface* child = read->child(index);
            // The options in the frame are children of it too; their role is RadioButton, so they
            // are passed over.
            if (child->role() == QAccessible::StaticText) {
                texts << child->text(QAccessible::Name);
                QVERIFY(read->rect().contains(child->rect()));
                // The title has to begin less than its own height below the frame's top: one 13
                // pixels high may start at most 12 down.
                QVERIFY(child->rect().top() - read->rect().top() < child->rect().height());
            }
        }
        // Comparing the whole list means exactly one text per frame: a missing title fails, and so
        // does a title given twice.
        QCOMPARE(texts, QStringList{QString::fromLatin1(title)});
    }
}

// The banner is drawn, not a label's text: a screen reader reads the words drawn into it.
void OrderWindowLayoutTest::theBannerIsReadByItsWords() {
    // Picture1 has an empty name at opening, as its row above expects, so the name read below can
    // only come from this call.
    window_->DrawBanner(zentrova::testing::texts::kBanner, 18, 0xFFFFFF);
    QAccessibleInterface* banner =
        QAccessible::queryAccessibleInterface(Find(*window_, "Picture1"));
    QCOMPARE(banner->text(QAccessible::Name), zentrova::testing::texts::kBanner);
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(OrderWindowLayoutTest)
#include "OrderWindowLayoutTest.moc"

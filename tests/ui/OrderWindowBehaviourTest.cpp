/*
 * Drives the order window by keys, clicks and focus changes, and checks what the buyer then sees:
 * the amounts, the questions, the focused control and the signals sent. A window of the free
 * edition is opened before each test function and each of its data rows, with scripted message
 * boxes; the last two tests build their own window with the real boxes. Much turns on leaving
 * Text1, which asks two questions and fills the amounts. Those questions come through the event
 * loop, so they must be scripted before the step that leaves Text1, and events must be processed
 * before the results are read.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "platform/QtMessageBoxService.h"
#include "tests/support/Editions.h"
#include "tests/support/ExpectedDialog.h"
#include "tests/support/OrderWindowFixture.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TotalsQuestions.h"
#include "tests/support/WindowDriving.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/WindowFonts.h"
#include "ui/order/OrderWindow.h"

using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::testing::AskedMessageBox;
using zentrova::testing::ExpectedDialog;
using zentrova::testing::Find;
using zentrova::testing::FocusedName;
using zentrova::testing::FreeEdition;
using zentrova::testing::Press;
using zentrova::testing::ScriptedMessageBox;
using zentrova::testing::Type;
using zentrova::ui::OrderWindow;
using zentrova::ui::WindowFonts;

using zentrova::testing::ExpectTotalsQuestions;
using zentrova::testing::HandWorkedTotalsTable;
namespace texts = zentrova::testing::texts;

namespace {

// The four amounts as the order window shows them.
struct ShownAmounts {
    // In the order of the labels Label1, Label2, Label7 and Label3; the initialisers in this file
    // rely on it.
    QString price, tax, source, total;
    bool operator==(const ShownAmounts&) const = default;
};

// Label7 comes before Label3 here, since the source code amount precedes the total in
// ShownAmounts.
ShownAmounts AsShown(const zentrova::OrderTotals& totals) {
    return {QString::fromStdString(totals.Label1), QString::fromStdString(totals.Label2),
            QString::fromStdString(totals.Label7), QString::fromStdString(totals.Label3)};
}

// The free edition's amounts for three copies, worked out by hand: nothing per copy, $25 for
// the source code.
const ShownAmounts kFreeNewYorkAndSource{"$0.00", "    0.00", "    25.00", "$25.00"};
// A Yes to New York writes a tax of 0.00 even on a zero price; a No leaves the tax label empty, as
// in the next constant.
const ShownAmounts kFreeNewYorkOnly{"$0.00", "    0.00", "    0.00", "$0.00"};
const ShownAmounts kFreeNeither{"$0.00", "", "    0.00", "$0.00"};

}  // namespace

// QtTest calls the private slots by name: initTestCase once, init and cleanup around every test
// function and data row, and a slot ending in _data to supply the rows of its namesake.
class OrderWindowBehaviourTest : public QObject, private zentrova::testing::OrderWindowFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aLongPasteIsKeptWhole();
    void enteringATextBoxSelectsItsWholeText_data();
    void enteringATextBoxSelectsItsWholeText();
    void windowStartsWithCompanySelected();
    void paymentMethodSwitchesTheCardFields();
    void leavingTheCopiesShowsTheEditionsAmounts_data();
    void leavingTheCopiesShowsTheEditionsAmounts();
    void leavingTheCopiesAsksBothQuestionsEachTime();
    void everyWayOfLeavingTheCopiesAsksOnce_data();
    void everyWayOfLeavingTheCopiesAsksOnce();
    void switchingWindowsOrOpeningAMenuIsNotLeaving();
    void copiesOutOfRangeAreToldAndNoAmountShows();
    void enterPressesPrint_data();
    void enterPressesPrint();
    void enterOnAnotherCommandButtonPressesThatButton();
    void escapeAnywherePressesCancel_data();
    void escapeAnywherePressesCancel();
    void accessKeysPressTheirButtons();
    void realMessageBoxesAskAndKeepTheCaretOfTheClick();
    void aClickOnPrintFromTheCopiesIsNotLostToTheQuestions();

  private:
    // A failed comparison in here returns from this helper only; the calling test goes on.
    void FocusText1With(const QString& copies);
    QLabel* Amount(const char* name) const { return Find<QLabel>(*window_, QLatin1String(name)); }
    ShownAmounts Amounts() const {
        return {Amount("Label1")->text(), Amount("Label2")->text(), Amount("Label7")->text(),
                Amount("Label3")->text()};
    }
};

void OrderWindowBehaviourTest::initTestCase() {
    // Loaded once, ahead of the first window that init opens.
    zentrova::ui::LoadPictureResources();
}

void OrderWindowBehaviourTest::init() {
    QVERIFY(OpenWindow(FreeEdition()));
}

void OrderWindowBehaviourTest::cleanup() {
    CloseWindow();  // fails the test if a scripted answer was left unused
}

// Leaves the focus in Text1 with the copies typed and nothing asked yet; the caller scripts the
// questions before it moves the focus away.
void OrderWindowBehaviourTest::FocusText1With(const QString& copies) {
    Box("Text1")->setFocus(Qt::OtherFocusReason);
    Type(copies);
    QCOMPARE(FocusedName(), QStringLiteral("Text1"));
}

// Builds the rows from the Tab order: each text box is entered from its neighbour before it by Tab
// and from the one after it by Shift+Tab. Zip, for example, is entered from State and from
// DayPhone. The option buttons and PrintReorder serve only as starting points.
void OrderWindowBehaviourTest::enteringATextBoxSelectsItsWholeText_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("box");
    // With VISA chosen, so that the card fields take part.
    const QStringList sequence{
        "Company",  "FirstName", "LastName",    "CompuserveMem", "Address", "City",
        "State",    "Zip",       "DayPhone",    "FaxPhone",      "Option1", "Option2",
        "Option3",  "Text1",     "Option4(2)",  "CardName",      "CardNum", "CardExp",
        "Original", "Comments1", "PrintReorder"};
    for (int i = 0; i < sequence.size(); ++i) {
        const QString& box = sequence[i];
        if (box.startsWith(QLatin1String("Option")) || box == QLatin1String("PrintReorder")) {
            continue;
        }
        // No row may start from Text1: leaving it asks the questions, and none is scripted in this
        // test.
        if (i > 0 && sequence[i - 1] != QLatin1String("Text1")) {
            QTest::addRow("Tab into %s", qPrintable(box))
                << sequence[i - 1] << int(Qt::NoModifier) << box;
        }
        if (i + 1 < sequence.size() && sequence[i + 1] != QLatin1String("Text1")) {
            QTest::addRow("Shift+Tab into %s", qPrintable(box))
                << sequence[i + 1] << int(Qt::ShiftModifier) << box;
        }
    }
    // Company is first in the list and has no neighbour before it, so its Tab row starts from
    // Command2, at the end of the window's round.
    QTest::addRow("Tab wraps round into Company") << "Command2" << int(Qt::NoModifier) << "Company";
}

void OrderWindowBehaviourTest::enteringATextBoxSelectsItsWholeText() {
    QFETCH(QString, from);
    QFETCH(int, modifiers);
    QFETCH(QString, box);
    // Choosing VISA enables the card fields; a disabled box would be passed over by Tab.
    Find<QRadioButton>(*window_, "Option4(2)")->click();
    // Text1 is one of the boxes entered, and the check below needs some text in it to be selected.
    Box("Text1")->setText(QStringLiteral("12"));
    Find(*window_, from)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();

    Press(Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(FocusedName(), box);
    const QString before = Box(box)->text();
    // With an empty box the comparison of the selection would hold without anything being
    // selected.
    QVERIFY(!before.isEmpty());
    QCOMPARE(Box(box)->selectedText(), before);
    // Typing replaces the selection, so exactly the new text must remain; the ë also goes through
    // the path for letters beyond ASCII.
    Type(QStringLiteral("Zoë"));
    QCOMPARE(Box(box)->text(), QStringLiteral("Zoë"));
}

void OrderWindowBehaviourTest::aLongPasteIsKeptWhole() {
    // Beyond the 32,767 characters at which a plain line edit stops taking text.
    const QString pasted(100000, QLatin1Char('x'));
    QApplication::clipboard()->setText(pasted);
    // The paste goes to the box that has the focus at the start, whose whole text is selected. It
    // replaces that text, so the length is 100,000 and not 100,007 with the seven letters of
    // "Company" kept.
    QCOMPARE(FocusedName(), QStringLiteral("Company"));
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Box("Company")->text().size(), pasted.size());
}

void OrderWindowBehaviourTest::windowStartsWithCompanySelected() {
    QCOMPARE(FocusedName(), QStringLiteral("Company"));
    QCOMPARE(Box("Company")->selectedText(), QStringLiteral("Company"));
    // No click or Tab comes first: the buyer can type at once over the starting text.
    Type(QStringLiteral("Acme"));
    QCOMPARE(Box("Company")->text(), QStringLiteral("Acme"));
}

void OrderWindowBehaviourTest::paymentMethodSwitchesTheCardFields() {
    // Reads the three card fields as one state. A disagreement is recorded as a failure, but the
    // lambda still returns the state of the name field.
    const auto cardFieldsEnabled = [this] {
        const bool name = Box("CardName")->isEnabled();
        const bool number = Box("CardNum")->isEnabled();
        const bool expiry = Box("CardExp")->isEnabled();
        if (name != number || name != expiry) {
            QTest::qFail("the card fields disagree", __FILE__, __LINE__);
        }
        return name;
    };
    // The buyer's way: Tab into the payment group, arrows to move, Space to choose.
    Find(*window_, "Option4(0)")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);  // Check
    QVERIFY(!cardFieldsEnabled());
    Press(Qt::Key_Right);  // VISA, chosen by the arrow key
    QCOMPARE(FocusedName(), QStringLiteral("Option4(2)"));
    QVERIFY(Find<QRadioButton>(*window_, "Option4(2)")->isChecked());
    QVERIFY(cardFieldsEnabled());

    // Tab from the VISA button reaches CardName, which can take the focus only because the choice
    // enabled it.
    Press(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("CardName"));
    Type(QStringLiteral("ZOE MULLER"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("4111 1111 1111 1111"));

    Find<QRadioButton>(*window_, "Option4(1)")->click();  // Other
    QVERIFY(!cardFieldsEnabled());
    // Disabling the fields keeps what was typed in them, so a buyer who switches back to a card
    // finds it again.
    QCOMPARE(Box("CardName")->text(), QStringLiteral("ZOE MULLER"));
    QCOMPARE(Box("CardNum")->text(), QStringLiteral("4111 1111 1111 1111"));
    Find<QRadioButton>(*window_, "Option4(3)")->click();  // MasterCard
    QVERIFY(cardFieldsEnabled());
    Find<QRadioButton>(*window_, "Option4(0)")->click();  // Check
    QVERIFY(!cardFieldsEnabled());
    // Nothing was typed into this field, so it still holds its starting text after all the
    // switching.
    QCOMPARE(Box("CardExp")->text(), QStringLiteral("Card Expiration"));
    // The delivery group is a group of its own.
    Find<QRadioButton>(*window_, "Option1")->click();
    Find<QRadioButton>(*window_, "Option3")->click();
    // Option3 clears Option1, while the Check chosen before stays: the two sets of buttons exclude
    // only their own members.
    QVERIFY(!Find<QRadioButton>(*window_, "Option1")->isChecked());
    QVERIFY(Find<QRadioButton>(*window_, "Option4(0)")->isChecked());
}

void OrderWindowBehaviourTest::leavingTheCopiesShowsTheEditionsAmounts_data() {
    QTest::addColumn<int>("row");
    const auto& table = HandWorkedTotalsTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        // A row carries only its index; the test takes the order itself from the same table.
        QTest::newRow(table[row].name) << static_cast<int>(row);
    }
}

// The copies typed and the two questions answered as the buyer does, in a window of the row's
// edition: the four amounts are the ones worked out by hand.
void OrderWindowBehaviourTest::leavingTheCopiesShowsTheEditionsAmounts() {
    QFETCH(int, row);
    const zentrova::testing::HandWorkedTotals& order = HandWorkedTotalsTable().at(row);
    // init has opened a window of the free edition; the row needs one of its own edition, opened
    // before anything is typed or scripted.
    QVERIFY(OpenWindow(order.edition));
    FocusText1With(QString::fromUtf8(order.copies));
    ExpectTotalsQuestions(*boxes_, order.livesInNewYork, order.buysSourceCode);
    // Press processes the queued events before it returns, so both questions are answered and the
    // labels written by the next line.
    Press(Qt::Key_Tab);
    QCOMPARE(boxes_->UnusedAnswers(), 0);
    const ShownAmounts shown = Amounts();
    const ShownAmounts expected = AsShown(order.totals);
    // Compared one by one, so that a failure points at the amount that differs.
    QCOMPARE(shown.price, expected.price);
    QCOMPARE(shown.tax, expected.tax);
    QCOMPARE(shown.source, expected.source);
    QCOMPARE(shown.total, expected.total);
}

// Leaves Text1 three times in the same window, with the labels of one pass still showing when the
// next begins. The callbacks look at the labels while each question is open, which pins the order:
// price, New York question, tax, source code question, then the rest.
void OrderWindowBehaviourTest::leavingTheCopiesAsksBothQuestionsEachTime() {
    struct Pass {
        bool newYork, sourceCode;
        ShownAmounts shown;
    };
    const std::vector<Pass> passes{
        {true, true, kFreeNewYorkAndSource},
        {false, false, kFreeNeither},  // Yes then No empties Label2
        {true, false, kFreeNewYorkOnly},
    };
    FocusText1With(QStringLiteral("3"));
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        const Pass& expected = passes[pass];
        // Only in the first pass are the labels still empty; later they hold the amounts of the
        // pass before, so the checks for unwritten labels apply to the first alone.
        const bool first = pass == 0;
        ExpectTotalsQuestions(
            *boxes_, expected.newYork, expected.sourceCode,
            [&](const AskedMessageBox&) {
                // The price is already in place when the first question opens.
                QCOMPARE(Amount("Label1")->text(), expected.shown.price);
                if (first) {
                    QCOMPARE(Amount("Label2")->text(), QString());
                    QCOMPARE(Amount("Label3")->text(), QString());
                }
            },
            [&](const AskedMessageBox&) {
                // The tax follows the first answer and precedes the second question: in the second
                // pass the No has by now emptied the 0.00 left by the first.
                QCOMPARE(Amount("Label2")->text(), expected.shown.tax);
                if (first) {
                    // The source code amount waits for the answer to the question now open.
                    QCOMPARE(Amount("Label7")->text(), QString());
                }
            });
        // The callbacks refer to locals of this pass, so both questions have to be asked within
        // this key press.
        Press(Qt::Key_Tab);  // to the payment options
        QCOMPARE(FocusedName(), QStringLiteral("Option4(0)"));
        QCOMPARE(boxes_->UnusedAnswers(), 0);
        const ShownAmounts shown = Amounts();
        QCOMPARE(shown.price, expected.shown.price);
        QCOMPARE(shown.tax, expected.shown.tax);
        QCOMPARE(shown.source, expected.shown.source);
        QCOMPARE(shown.total, expected.shown.total);
        Press(Qt::Key_Tab, Qt::ShiftModifier);  // back into Text1: entering it asks nothing
        QCOMPARE(FocusedName(), QStringLiteral("Text1"));
        QCOMPARE(Box("Text1")->selectedText(), QStringLiteral("3"));
    }
    // Three passes of two questions; going back into Text1 added none.
    QCOMPARE(boxes_->Asked().size(), std::size_t{6});
    for (const AskedMessageBox& asked : boxes_->Asked()) {
        // The window is the parent of each box, and the style recorded with it is the one the
        // platform gives to a Yes/No question.
        QCOMPARE(asked.parent.data(), window_.get());
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked.defaultButton, QMessageBox::Yes);
        QCOMPARE(asked.icon, QMessageBox::Question);
    }
}

// Each row names a way out of Text1 and the control that must have the focus afterwards, which
// shows that the questions do not disturb where the buyer was going.
void OrderWindowBehaviourTest::everyWayOfLeavingTheCopiesAsksOnce_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("landsOn");
    QTest::newRow("Tab") << "Tab"
                         << "Option4(0)";
    QTest::newRow("Shift+Tab") << "Shift+Tab"
                               << "Option3";
    QTest::newRow("mouse click on Zip") << "click Zip"
                                        << "Zip";
    QTest::newRow("Alt+P, which prints after the questions") << "Alt+P"
                                                             << "PrintReorder";
    QTest::newRow("the program moves the focus") << "FocusCancel"
                                                 << "Cancel";
}

void OrderWindowBehaviourTest::everyWayOfLeavingTheCopiesAsksOnce() {
    QFETCH(QString, way);
    QFETCH(QString, landsOn);
    QSignalSpy printRequested(window_.get(), &OrderWindow::printRequested);
    FocusText1With(QStringLiteral("2"));
    // This callback runs while the New York question is open: the click made by Alt+P must not
    // have printed yet.
    ExpectTotalsQuestions(*boxes_, false, true,
                          [&](const AskedMessageBox&) { QCOMPARE(printRequested.count(), 0); });

    if (way == QLatin1String("Tab")) {
        Press(Qt::Key_Tab);
    } else if (way == QLatin1String("Shift+Tab")) {
        Press(Qt::Key_Tab, Qt::ShiftModifier);
    } else if (way == QLatin1String("click Zip")) {
        QTest::mouseClick(Box("Zip"), Qt::LeftButton);
        // The click moves the focus at once, but the questions are queued and run only here.
        QCoreApplication::processEvents();
    } else if (way == QLatin1String("Alt+P")) {
        Press(Qt::Key_P, Qt::AltModifier);
    } else {
        // No key or mouse event is involved, so the questions must follow from the change of focus
        // itself.
        window_->FocusCancel();
        QCoreApplication::processEvents();
    }
    QCOMPARE(FocusedName(), landsOn);
    QCOMPARE(boxes_->Asked().size(), std::size_t{2});
    QCOMPARE(Amount("Label3")->text(), kFreeNewYorkAndSource.total);  // $25.00 without tax too
    // Only Alt+P asks for a print, and it does so once, after both answers.
    QCOMPARE(printRequested.count(), way == QLatin1String("Alt+P") ? 1 : 0);
    // Another turn of the event loop brings out a question queued twice; with the script used up,
    // it would fail the test as well.
    QCoreApplication::processEvents();
    QCOMPARE(boxes_->Asked().size(), std::size_t{2});  // once, not again
}

void OrderWindowBehaviourTest::switchingWindowsOrOpeningAMenuIsNotLeaving() {
    FocusText1With(QStringLiteral("4"));
    // A second top-level window takes the activation away, and with it the keyboard, though no
    // other control of the order window gets the focus.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program's window"));
    other.show();
    other.activateWindow();
    // Activation is granted by the window system some time after the request, so the test waits
    // for it in both directions.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCoreApplication::processEvents();
    QCOMPARE(FocusedName(), QStringLiteral("Text1"));

    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    // The popup takes the keyboard from Text1 while the order window stays open behind it.
    menu.popup(Box("Text1")->mapToGlobal(QPoint(5, 5)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCoreApplication::processEvents();
    menu.close();
    QCoreApplication::processEvents();

    QVERIFY(boxes_->Asked().empty());  // and the double fails any question asked
    // Label1 is written before the first question, so an empty one shows that the computation
    // never began.
    QCOMPARE(Amount("Label1")->text(), QString());
}

void OrderWindowBehaviourTest::copiesOutOfRangeAreToldAndNoAmountShows() {
    FocusText1With(QStringLiteral("7"));
    // A valid order comes first, so that there are amounts on show for the refused number to
    // clear.
    ExpectTotalsQuestions(*boxes_, true, true);
    Press(Qt::Key_Tab);
    QCOMPARE(Amount("Label3")->text(), kFreeNewYorkAndSource.total);

    Press(Qt::Key_Tab, Qt::ShiftModifier);
    // Entering Text1 again selected the 7, so this replaces it.
    Type(QStringLiteral("1e39"));  // beyond what single precision holds
    boxes_->Expect(QStringLiteral("The number of copies is too large to work out a price. Please "
                                  "enter a smaller number of copies."),
                   "Number Of Copies", MessageBoxKind::OkExclamation, MessageBoxResult::Ok);
    Press(Qt::Key_Tab);
    // Two questions from the first pass and one notice: a number out of range asks neither
    // question.
    QCOMPARE(boxes_->Asked().size(), std::size_t{3});
    QCOMPARE(boxes_->Asked().back().icon, QMessageBox::Warning);
    const ShownAmounts shown = Amounts();
    // The total was $25.00 a moment ago, so the empty labels here have been cleared and not merely
    // left unwritten.
    for (const QString& amount : {shown.price, shown.tax, shown.source, shown.total}) {
        QCOMPARE(amount, QString());
    }
}

void OrderWindowBehaviourTest::enterPressesPrint_data() {
    // The rows cover text boxes, the options of both groups and the button itself. In the Text1
    // row no question is scripted, so Enter there must print without counting as leaving the
    // copies.
    QTest::addColumn<QString>("control");
    for (const char* control :
         {"Company", "Zip", "Comments1", "Original", "Option1", "Option4(3)", "Text1"}) {
        QTest::newRow(control) << control;
    }
    QTest::newRow("PrintReorder itself") << "PrintReorder";
}

void OrderWindowBehaviourTest::enterPressesPrint() {
    QFETCH(QString, control);
    QSignalSpy printRequested(window_.get(), &OrderWindow::printRequested);
    Find(*window_, control)->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusedName(), control);
    Press(Qt::Key_Return);
    QCOMPARE(printRequested.count(), 1);
    // Qt has separate codes for the main Return key and the Enter of the keypad; each must press
    // Print once.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(printRequested.count(), 2);
    QVERIFY(window_->isVisible());
}

void OrderWindowBehaviourTest::enterOnAnotherCommandButtonPressesThatButton() {
    QSignalSpy printRequested(window_.get(), &OrderWindow::printRequested);
    QSignalSpy serviceInfo(window_.get(), &OrderWindow::serviceInfoRequested);
    // With the focus on a command button, Enter belongs to that button and no longer to Print.
    Find(*window_, "Command1")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    QCOMPARE(serviceInfo.count(), 1);
    QCOMPARE(printRequested.count(), 0);
    QTest::mouseClick(Find(*window_, "Command1"), Qt::LeftButton);
    QCOMPARE(serviceInfo.count(), 2);
}

void OrderWindowBehaviourTest::escapeAnywherePressesCancel_data() {
    QTest::addColumn<QString>("control");
    for (const char* control : {"Company", "Text1", "Option2", "Option4(1)", "PrintReorder",
                                "Command1", "Command2", "Cancel"}) {
        QTest::newRow(control) << control;
    }
}

void OrderWindowBehaviourTest::escapeAnywherePressesCancel() {
    QFETCH(QString, control);
    QSignalSpy unloaded(window_.get(), &OrderWindow::unloaded);
    QSignalSpy exitRequested(window_.get(), &OrderWindow::exitRequested);
    Find(*window_, control)->setFocus(Qt::TabFocusReason);
    if (control == QLatin1String("Text1")) {
        // With copies typed there is something to work out, so a question asked on the way out
        // would show.
        Type(QStringLiteral("5"));
    }
    Press(Qt::Key_Escape);
    // Escape unloads the window once, and the exit signal, which belongs to another button, stays
    // silent.
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!window_->isVisible());
    QCOMPARE(exitRequested.count(), 0);
    QVERIFY(boxes_->Asked().empty());  // closing from Text1 is not leaving it for a control
}

void OrderWindowBehaviourTest::accessKeysPressTheirButtons() {
    QSignalSpy printRequested(window_.get(), &OrderWindow::printRequested);
    QSignalSpy exitRequested(window_.get(), &OrderWindow::exitRequested);
    QSignalSpy unloaded(window_.get(), &OrderWindow::unloaded);
    // The focus is still in Company, so Print runs without any question.
    Press(Qt::Key_P, Qt::AltModifier);
    QCOMPARE(printRequested.count(), 1);
    QCOMPARE(FocusedName(), QStringLiteral("PrintReorder"));
    Press(Qt::Key_E, Qt::AltModifier);
    QCOMPARE(exitRequested.count(), 1);
    QCOMPARE(unloaded.count(), 0);  // the wiring ends the program; the window does not close
    // Cancel and Close share the access key C, so Alt+C must still press the button under its new
    // caption.
    window_->SetCancelCaption(texts::kCloseCaption);
    Press(Qt::Key_C, Qt::AltModifier);
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!window_->isVisible());
}

// Through the real message boxes: the questions appear over the window, Enter takes their
// default (Yes), and the box that the buyer clicked into gets the keyboard back with the caret
// where the click put it.
void OrderWindowBehaviourTest::realMessageBoxesAskAndKeepTheCaretOfTheClick() {
    // Declared ahead of the window, so that the service outlives the window that uses it.
    zentrova::platform::QtMessageBoxService realBoxes;
    OrderWindow window(FreeEdition(), realBoxes, WindowFonts::Standard());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Find(window, "Text1")->setFocus(Qt::OtherFocusReason);
    Type(QStringLiteral("3"));
    const QPoint clickedAt(18, 8);
    const int caret = Find<QLineEdit>(window, "City")->cursorPositionAt(clickedAt);
    // The caret has to fall strictly inside the four letters of "City"; at either end it could not
    // be told from one that was reset to the start or the end.
    QVERIFY(caret > 0 && caret < 4);
    {
        // Set up before the click, because the real boxes block in their own event loop until
        // something answers them.
        ExpectedDialog questions(ExpectedDialog::Type(Qt::Key_Return), 2);
        QTest::mouseClick(Find(window, "City"), Qt::LeftButton, {}, clickedAt);
        // Runs the queued questions one after the other and comes back when both are closed.
        QCoreApplication::processEvents();
        QCOMPARE(questions.Appeared(), 2);
        QCOMPARE(questions.Dialogs()[0].text, texts::kNewYorkQuestion);
        QCOMPARE(questions.Dialogs()[0].title, texts::kNewYorkTitle);
        QCOMPARE(questions.Dialogs()[0].defaultButton, QMessageBox::Yes);
        QCOMPARE(questions.Dialogs()[0].icon, QMessageBox::Question);
        QCOMPARE(questions.Dialogs()[1].text, texts::kSourceCodeQuestion);
        QCOMPARE(questions.Dialogs()[1].parent.data(), &window);
    }
    // The window becomes active again only some time after the last box closes, and typing needs
    // its focus back.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(Find<QLabel>(window, "Label2")->text(), kFreeNewYorkAndSource.tax);
    QCOMPARE(Find<QLabel>(window, "Label3")->text(), kFreeNewYorkAndSource.total);
    QCOMPARE(FocusedName(), QStringLiteral("City"));
    // Unlike entry by Tab, a click selects nothing, even after two boxes have taken the focus in
    // between.
    QCOMPARE(Find<QLineEdit>(window, "City")->selectedText(), QString());
    Type(QStringLiteral("Albany"));
    // With the caret at 2, for example, the text becomes "CiAlbanyty".
    QCOMPARE(Find<QLineEdit>(window, "City")->text(),
             QStringLiteral("City").insert(caret, QStringLiteral("Albany")));
}

// Text1 left by a mouse press on Print: the questions wait for the release, so that the click
// is made (a box open at the release would take it) and prints once they are answered, with
// the amounts in place.
void OrderWindowBehaviourTest::aClickOnPrintFromTheCopiesIsNotLostToTheQuestions() {
    zentrova::platform::QtMessageBoxService realBoxes;
    OrderWindow window(FreeEdition(), realBoxes, WindowFonts::Standard());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Find(window, "Text1")->setFocus(Qt::OtherFocusReason);
    Type(QStringLiteral("3"));
    auto* print = Find<QPushButton>(window, "PrintReorder");
    // Collects the total shown at each print request, so the one list tells both how often the
    // window printed and whether the amounts were there by then.
    QStringList totalsWhenPrinted;
    connect(&window, &OrderWindow::printRequested, this,
            [&] { totalsWhenPrinted << Find<QLabel>(window, "Label3")->text(); });
    // Through the window, as the window system delivers a click: a modal box blocks it.
    const QPoint onPrint = print->mapTo(&window, print->rect().center());
    bool released = false;
    // Lets go of the button once, whichever comes first: a question that opens too early or the
    // plain call below.
    const auto release = [&] {
        if (!released) {
            // Set before the release is sent, since a question that opens while it is delivered
            // calls this lambda again.
            released = true;
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, onPrint);
        }
    };
    {
        // Should a question open before the release, the release comes while it is open.
        ExpectedDialog questions(
            [&](QDialog& box) {
                release();
                ExpectedDialog::Type(Qt::Key_Return)(box);
            },
            2);
        // The press alone takes the focus out of Text1; the click is complete only with the
        // release.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, onPrint);
        // Gives the questions their chance to open too early. They would then block the window,
        // the release would not reach Print, and the last check would find no print.
        QCoreApplication::processEvents();
        release();
        // The questions may need further turns of the event loop after the release, so the count
        // is awaited.
        QTRY_COMPARE(questions.Appeared(), 2);
    }
    // Exactly one entry of $25.00: a print ahead of the answers would have noted an empty total,
    // and a second print would have added an entry.
    QTRY_COMPARE(totalsWhenPrinted, QStringList{kFreeNewYorkAndSource.total});
}

QTEST_MAIN(OrderWindowBehaviourTest)
#include "OrderWindowBehaviourTest.moc"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "tests/support/Editions.h"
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
using zentrova::testing::ExpectTotalsQuestions;
using zentrova::testing::Find;
using zentrova::testing::FocusedName;
using zentrova::testing::FreeEdition;
using zentrova::testing::Press;
using zentrova::testing::ScriptedMessageBox;
using zentrova::testing::Type;
using zentrova::ui::OrderWindow;
using zentrova::ui::WindowFonts;

namespace {

// The caret and selection of a text box, as the buyer sees them.
struct Caret {
    int position;
    QString selected;
};

Caret CaretOf(const QLineEdit& box) {
    return {box.cursorPosition(), box.selectedText()};
}

// The free edition's total for any copies, with the source code ($25) and without, worked
// out by hand: nothing is charged per copy.
const QString kFreeTotalWithSourceCode = QStringLiteral("$25.00");

}  // namespace

// When the order window's handlers run: the focus passing between its controls runs them,
// whatever carried it; switching windows, message boxes and menus do not.
class OrderWindowFocusTest : public QObject, private zentrova::testing::OrderWindowFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void interruptionsKeepTheCaretAndSelection_data();
    void interruptionsKeepTheCaretAndSelection();
    void aClickIntoABoxKeepsItsCaretThroughTheQuestions();
    void contextMenuPasteGoesInAtTheCaret_data();
    void contextMenuPasteGoesInAtTheCaret();
    void aClickFromAnotherProgramMovesTheFocus_data();
    void aClickFromAnotherProgramMovesTheFocus();
    void theFocusedCommandButtonAloneIsTheDefault_data();
    void theFocusedCommandButtonAloneIsTheDefault();
    void aPressThatTheWindowsDeactivationInterruptsStillClicks_data();
    void aPressThatTheWindowsDeactivationInterruptsStillClicks();

  private:
    void SwitchToAnotherProgramAndBack(const std::function<void()>& whileAway = {});
    void OpenAndCloseAMenu();
};

void OrderWindowFocusTest::initTestCase() {
    zentrova::ui::LoadPictureResources();
}

void OrderWindowFocusTest::init() {
    QVERIFY(OpenWindow(FreeEdition()));
}

void OrderWindowFocusTest::cleanup() {
    CloseWindow();  // fails the test if a scripted answer was left unused
}

// Another program's window takes the keyboard; whileAway runs then (a click into the order
// window that is not active); then the order window is activated again.
void OrderWindowFocusTest::SwitchToAnotherProgramAndBack(const std::function<void()>& whileAway) {
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program's window"));
    other.setGeometry(700, 500, 200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    if (whileAway) {
        whileAway();
    }
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCoreApplication::processEvents();
}

void OrderWindowFocusTest::OpenAndCloseAMenu() {
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(window_->mapToGlobal(QPoint(40, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCoreApplication::processEvents();
    menu.close();
    QCoreApplication::processEvents();
}

void OrderWindowFocusTest::interruptionsKeepTheCaretAndSelection_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("interruption");
    for (const char* box : {"Company", "Text1"}) {
        for (const char* interruption : {"another program", "a popup menu"}) {
            QTest::addRow("%s, %s", box, interruption) << box << interruption;
        }
    }
}

// Type "Acme", switch away and back, type "Co": the box holds "AcmeCo". With part of the text
// selected, the same part is still selected after the switch.
void OrderWindowFocusTest::interruptionsKeepTheCaretAndSelection() {
    QFETCH(QString, box);
    QFETCH(QString, interruption);
    const auto interrupt = [&] {
        if (interruption == QLatin1String("another program")) {
            SwitchToAnotherProgramAndBack();
        } else {
            OpenAndCloseAMenu();
        }
        QCOMPARE(FocusedName(), box);
    };
    Box(box)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Type(QStringLiteral("Acme"));
    interrupt();
    Type(QStringLiteral("Co"));
    QCOMPARE(Box(box)->text(), QStringLiteral("AcmeCo"));

    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    const Caret before = CaretOf(*Box(box));
    QCOMPARE(before.selected, QStringLiteral("Co"));
    interrupt();
    const Caret after = CaretOf(*Box(box));
    QCOMPARE(after.position, before.position);
    QCOMPARE(after.selected, before.selected);
    QVERIFY(boxes_->Asked().empty());  // none of this leaves Text1
}

// Leave Text1 by clicking into the middle of Original: the click selects the whole text, then
// places the caret; the questions come and go; the next keys go in at the caret.
void OrderWindowFocusTest::aClickIntoABoxKeepsItsCaretThroughTheQuestions() {
    Box("Text1")->setFocus(Qt::TabFocusReason);
    Type(QStringLiteral("3"));
    ExpectTotalsQuestions(*boxes_, true, true);
    QLineEdit* original = Box("Original");
    const QString text = original->text();
    const QPoint middle(original->width() / 2, original->height() / 2);
    QTest::mouseClick(original, Qt::LeftButton, {}, middle);
    QCoreApplication::processEvents();
    QCOMPARE(boxes_->Asked().size(), std::size_t{2});
    QCOMPARE(Find<QLabel>(*window_, "Label3")->text(), kFreeTotalWithSourceCode);

    QCOMPARE(FocusedName(), QStringLiteral("Original"));
    const int caret = original->cursorPosition();
    QVERIFY2(caret > 0 && caret < text.size(), "the caret is where the click put it");
    QCOMPARE(original->selectedText(), QString());
    Type(QStringLiteral("XY"));
    QCOMPARE(original->text(), QString(text).insert(caret, QStringLiteral("XY")));
}

void OrderWindowFocusTest::contextMenuPasteGoesInAtTheCaret_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caretLeft");  // presses of Left after typing
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Company, the caret at the end") << "Company"
                                                   << "Acme" << 0 << "Co"
                                                   << "AcmeCo";
    QTest::newRow("Company, the caret inside") << "Company"
                                               << "Acme" << 2 << "Co"
                                               << "AcCome";
    QTest::newRow("Text1, which it does not leave") << "Text1"
                                                    << "3" << 0 << "0"
                                                    << "30";
}

// The box's own context menu, opened with the right mouse button, the pointer taken from there
// onto Paste and Paste clicked, all through the window system as a hand does it. Qt 6.8 closes
// the menu and chooses nothing on a click posted straight to the menu without that pointer path
// (Qt 6.4 took it as a choice); a buyer's click always has one.
void OrderWindowFocusTest::contextMenuPasteGoesInAtTheCaret() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, caretLeft);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QLineEdit* target = Box(box);
    target->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Type(typed);
    for (int press = 0; press < caretLeft; ++press) {
        Press(Qt::Key_Left);
    }
    QApplication::clipboard()->setText(pasted);

    const QPoint inside = target->mapTo(window_.get(), QPoint(5, target->height() / 2));
    QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, inside);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu != nullptr, "the box's context menu is open");
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) {
            paste = action;
        }
    }
    QVERIFY(paste != nullptr && paste->isEnabled());
    const QPoint onPaste = menu->actionGeometry(paste).center();
    QTest::mouseMove(menu->windowHandle(), onPaste);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, onPaste);
    QCoreApplication::processEvents();

    QVERIFY2(QApplication::activePopupWidget() == nullptr, "Paste closed the menu");
    QCOMPARE(FocusedName(), box);
    QCOMPARE(target->text(), expected);
    QVERIFY(boxes_->Asked().empty());
}

void OrderWindowFocusTest::aClickFromAnotherProgramMovesTheFocus_data() {
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("leavesText1");
    QTest::newRow("onto Company") << "Company" << true;
    QTest::newRow("onto Zip") << "Zip" << true;
    QTest::newRow("back onto Text1") << "Text1" << false;
}

// While another program is active, the buyer clicks a control of the order window: the click
// lands in the inactive window, and the window is activated afterwards.
void OrderWindowFocusTest::aClickFromAnotherProgramMovesTheFocus() {
    QFETCH(QString, clicked);
    QFETCH(bool, leavesText1);
    Box("Text1")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Type(QStringLiteral("3"));
    if (leavesText1) {
        ExpectTotalsQuestions(*boxes_, false, true);
    }
    QLineEdit* target = Box(clicked);
    const QString text = target->text();
    SwitchToAnotherProgramAndBack([&] {
        QVERIFY(!window_->isActiveWindow());
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, target->height() / 2));
    });
    QCoreApplication::processEvents();

    QCOMPARE(FocusedName(), clicked);
    QCOMPARE(boxes_->Asked().size(), std::size_t{leavesText1 ? 2u : 0u});
    QCOMPARE(Find<QLabel>(*window_, "Label3")->text(),
             leavesText1 ? kFreeTotalWithSourceCode : QString());
    // Selected, then the caret placed at the click: the next key goes in before the text.
    QCOMPARE(target->selectedText(), QString());
    Type(QStringLiteral("A"));
    QCOMPARE(target->text(), QStringLiteral("A") + text);
}

void OrderWindowFocusTest::theFocusedCommandButtonAloneIsTheDefault_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("defaultButton");
    QTest::newRow("a text box") << "Company"
                                << "PrintReorder";
    QTest::newRow("an option button") << "Option2"
                                      << "PrintReorder";
    QTest::newRow("PrintReorder") << "PrintReorder"
                                  << "PrintReorder";
    QTest::newRow("Cancel") << "Cancel"
                            << "Cancel";
    QTest::newRow("Credit Card Info!") << "Command1"
                                       << "Command1";
    QTest::newRow("Exit") << "Command2"
                          << "Command2";
    QTest::newRow("after a print, Close") << "print"
                                          << "Cancel";
}

// One button draws the default border at a time. The Print command ends by giving Cancel the
// focus and the caption "&Close".
void OrderWindowFocusTest::theFocusedCommandButtonAloneIsTheDefault() {
    QFETCH(QString, focused);
    QFETCH(QString, defaultButton);
    const auto defaults = [this] {
        QStringList found;
        for (const char* name : {"PrintReorder", "Cancel", "Command1", "Command2"}) {
            if (Find<QPushButton>(*window_, name)->isDefault()) {
                found << QLatin1String(name);
            }
        }
        return found;
    };
    // Every button had the focus once, as when the buyer tabs round the window.
    for (const char* name : {"PrintReorder", "Cancel", "Command1", "Command2", "Comments1"}) {
        Find(*window_, name)->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(defaults(), QStringList{"PrintReorder"});

    if (focused == QLatin1String("print")) {
        window_->FocusCancel();
        window_->SetCancelCaption(zentrova::testing::texts::kCloseCaption);
    } else {
        Find(*window_, focused)->setFocus(Qt::TabFocusReason);
    }
    QCoreApplication::processEvents();
    QCOMPARE(defaults(), QStringList{defaultButton});
    SwitchToAnotherProgramAndBack();
    QCOMPARE(defaults(), QStringList{defaultButton});

    Find(*window_, "Original")->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(defaults(), QStringList{"PrintReorder"});
}

void OrderWindowFocusTest::aPressThatTheWindowsDeactivationInterruptsStillClicks_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("leavesText1");  // the press moves the focus from the copies
    QTest::newRow("Print, from the copies") << "PrintReorder" << true;
    QTest::newRow("Print") << "PrintReorder" << false;
    QTest::newRow("Credit Card Info!") << "Command1" << false;
}

// The buyer presses a button while the window is active; another program's window takes the
// keyboard before the mouse button is let go over it (as Qt deactivates a window a moment after
// the keyboard has left it): the release clicks, once, after the questions where the press left
// the number of copies.
void OrderWindowFocusTest::aPressThatTheWindowsDeactivationInterruptsStillClicks() {
    QFETCH(QString, button);
    QFETCH(bool, leavesText1);
    QSignalSpy printed(window_.get(), &OrderWindow::printRequested);
    QSignalSpy serviceInfo(window_.get(), &OrderWindow::serviceInfoRequested);
    if (leavesText1) {
        Box("Text1")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        Type(QStringLiteral("3"));
        ExpectTotalsQuestions(*boxes_, false, true);
    }
    auto* pressed = Find<QPushButton>(*window_, button);
    QTest::mousePress(pressed, Qt::LeftButton);
    QVERIFY(pressed->isDown());
    SwitchToAnotherProgramAndBack([&] {
        QVERIFY(!window_->isActiveWindow());
        QTest::mouseRelease(pressed, Qt::LeftButton);
    });
    QCoreApplication::processEvents();

    QCOMPARE(boxes_->Asked().size(), std::size_t{leavesText1 ? 2u : 0u});
    QCOMPARE(printed.count(), button == QStringLiteral("PrintReorder") ? 1 : 0);
    QCOMPARE(serviceInfo.count(), button == QStringLiteral("Command1") ? 1 : 0);
}

QTEST_MAIN(OrderWindowFocusTest)
#include "OrderWindowFocusTest.moc"

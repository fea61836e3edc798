#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

#include "platform/BusyPointer.h"
#include "platform/FixedToolWindow.h"
#include "platform/QtMessageBoxService.h"
#include "tests/support/ExpectedDialog.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/WindowFrame.h"

using zentrova::platform::BusyPointer;
using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::testing::ExpectedDialog;
using zentrova::testing::FrameOf;
using zentrova::testing::ScriptedMessageBox;
namespace texts = zentrova::testing::texts;

// Lets QVariant carry the two enums, which the table columns and QFETCH depend on. The macro
// specializes a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MessageBoxKind)
Q_DECLARE_METATYPE(MessageBoxResult)

namespace {

// Tries the keys and the close request that must not answer a Yes/No question, and checks that
// the box is still open; then answers it with key.
ExpectedDialog::Handler RefuseEscAndCloseThen(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Key and modifiers are captured by value: the handler is stored in a table row and runs after
    // this function has returned.
    return [key, modifiers](QDialog& dialog) {
        // Keys go to the focused control when it belongs to the box, as real typing would, and
        // otherwise to the box itself. It is asked anew for each key because focus can move in
        // between.
        const auto receiver = [&dialog]() -> QWidget* {
            QWidget* focused = QApplication::focusWidget();
            return focused && focused->window() == &dialog ? focused : &dialog;
        };
        // Pending events are handled first, so that a close still in the queue shows up in
        // isVisible(). qFail records the failure without ending the handler, so the later steps
        // still run.
        const auto stillOpen = [&dialog](const char* after) {
            QCoreApplication::processEvents();
            if (!dialog.isVisible()) {
                QTest::qFail(qPrintable(QStringLiteral("the question closed on ") + after),
                             __FILE__, __LINE__);
            }
        };
        QTest::keyClick(receiver(), Qt::Key_Escape);
        stillOpen("Esc");
        dialog.windowHandle()->close();  // the close box or Alt+F4, as the window system asks
        stillOpen("a close request");
        // The same request by the other route, made on the widget and not on its platform window.
        dialog.close();
        stillOpen("close()");
        QTest::keyClick(receiver(), key, modifiers);
    };
}

// Qt returns null when no override cursor is set, which counts as no hourglass.
bool PointerIsHourglass() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace

class QtServicesTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row.
    void realMessageBoxShowsWhatItsKindAsks_data();
    void realMessageBoxShowsWhatItsKindAsks();
    void realMessageBoxHandsTheKeyboardBack();
    void scriptedMessageBoxAnswersAndRecords();
    void busyPointerShowsTheHourglassWhileAlive();
    void busyPointerRestoresWhenAFailureIsThrown();
    void fixedToolWindowAsksForATitleBarOnlyAndKeepsItsSize();
};

// Each row streams its values in the order of the columns here, and QFETCH finds them by these
// names and types.
void QtServicesTest::realMessageBoxShowsWhatItsKindAsks_data() {
    QTest::addColumn<MessageBoxKind>("kind");
    QTest::addColumn<ExpectedDialog::Handler>("answer");
    QTest::addColumn<MessageBoxResult>("result");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("icon");

    // Button sets are held as plain int, so these columns need no metatype of their own. Yes is
    // 0x4000 and No 0x10000, giving 0x14000.
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("Yes/No question, Enter takes the default Yes")
        << MessageBoxKind::YesNoQuestion << ExpectedDialog::Type(Qt::Key_Return)
        << MessageBoxResult::Yes << yesNo << int(QMessageBox::Yes) << int(QMessageBox::Question);
    QTest::newRow("Yes/No question, No clicked")
        << MessageBoxKind::YesNoQuestion << ExpectedDialog::Click(QMessageBox::No)
        << MessageBoxResult::No << yesNo << int(QMessageBox::Yes) << int(QMessageBox::Question);
    QTest::newRow("Yes/No question, Yes clicked")
        << MessageBoxKind::YesNoQuestion << ExpectedDialog::Click(QMessageBox::Yes)
        << MessageBoxResult::Yes << yesNo << int(QMessageBox::Yes) << int(QMessageBox::Question);
    QTest::newRow("OK exclamation, Enter presses OK")
        << MessageBoxKind::OkExclamation << ExpectedDialog::Type(Qt::Key_Return)
        << MessageBoxResult::Ok << int(QMessageBox::Ok) << int(QMessageBox::Ok)
        << int(QMessageBox::Warning);
    QTest::newRow("Yes/No question, Esc and close requests do nothing, then Y answers Yes")
        << MessageBoxKind::YesNoQuestion << RefuseEscAndCloseThen(Qt::Key_Y, Qt::NoModifier)
        << MessageBoxResult::Yes << yesNo << int(QMessageBox::Yes) << int(QMessageBox::Question);
    QTest::newRow("Yes/No question, Esc and close requests do nothing, then Alt+N answers No")
        << MessageBoxKind::YesNoQuestion << RefuseEscAndCloseThen(Qt::Key_N, Qt::AltModifier)
        << MessageBoxResult::No << yesNo << int(QMessageBox::Yes) << int(QMessageBox::Question);
    // Unlike the question, this box may be dismissed with Esc, and the result is still Ok.
    QTest::newRow("OK exclamation, Esc closes it")
        << MessageBoxKind::OkExclamation << ExpectedDialog::Type(Qt::Key_Escape)
        << MessageBoxResult::Ok << int(QMessageBox::Ok) << int(QMessageBox::Ok)
        << int(QMessageBox::Warning);
}

void QtServicesTest::realMessageBoxShowsWhatItsKindAsks() {
    QFETCH(MessageBoxKind, kind);
    QFETCH(ExpectedDialog::Handler, answer);
    QFETCH(MessageBoxResult, result);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, icon);

    QWidget owner;
    owner.show();
    zentrova::platform::QtMessageBoxService service;
    MessageBoxResult answered = MessageBoxResult::Ok;
    {
        ExpectedDialog expected(answer);
        answered = service.Show(&owner, texts::kNewYorkQuestion, texts::kNewYorkTitle, kind);
        // QCOMPARE leaves the test on a mismatch, so front() is not reached when no box appeared.
        QCOMPARE(expected.Appeared(), 1);
        const ExpectedDialog::Seen& seen = expected.Dialogs().front();
        QCOMPARE(seen.text, texts::kNewYorkQuestion);
        QCOMPARE(seen.title, texts::kNewYorkTitle);
        QCOMPARE(seen.parent.data(), &owner);
        QCOMPARE(int(seen.buttons), buttons);
        QCOMPARE(int(seen.defaultButton), defaultButton);
        QCOMPARE(int(seen.icon), icon);
    }
    QCOMPARE(answered, result);
}

// The window the box stood over is active again, with the keyboard in the control that had it
// and that control's caret and selection as they were.
void QtServicesTest::realMessageBoxHandsTheKeyboardBack() {
    QWidget owner;
    auto* first = new QLineEdit(QStringLiteral("first"), &owner);
    auto* second = new QLineEdit(QStringLiteral("second box"), &owner);
    second->move(0, 40);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    // Focus comes before the selection because a line edit selects its whole text when it gains
    // focus by Tab. In the other order the selection set here would be lost.
    second->setFocus(Qt::TabFocusReason);
    second->setSelection(2, 3);
    zentrova::platform::QtMessageBoxService service;
    {
        ExpectedDialog expected(ExpectedDialog::Type(Qt::Key_Return));
        service.Show(&owner, QStringLiteral("Done."), QStringLiteral("Notice"),
                     MessageBoxKind::OkExclamation);
    }
    // Activation arrives from the window system some time after the box closes, and focusWidget()
    // is null until then.
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    QCOMPARE(QApplication::focusWidget(), second);
    // Three characters from position 2 of "second box" are "con"; a control that had been tabbed
    // into afresh would give the whole text.
    QCOMPARE(second->selectedText(), QStringLiteral("con"));
    QCOMPARE(first->selectedText(), QString());
}

void QtServicesTest::scriptedMessageBoxAnswersAndRecords() {
    QWidget owner;
    ScriptedMessageBox boxes;
    QString seenWhileShown;
    // Answers are queued in the order the boxes are expected. The callback writes to a local by
    // reference, so seenWhileShown must outlive the Show call that runs it.
    boxes
        .Expect(
            QStringLiteral("First?"), QStringLiteral("One"), MessageBoxKind::YesNoQuestion,
            MessageBoxResult::No,
            [&](const zentrova::testing::AskedMessageBox& asked) { seenWhileShown = asked.title; })
        .Expect(QStringLiteral("Done."), QStringLiteral("Two"), MessageBoxKind::OkExclamation,
                MessageBoxResult::Ok);

    QCOMPARE(boxes.Show(&owner, QStringLiteral("First?"), QStringLiteral("One"),
                        MessageBoxKind::YesNoQuestion),
             MessageBoxResult::No);
    QCOMPARE(seenWhileShown, QStringLiteral("One"));
    // Two answers were queued and one is used up.
    QCOMPARE(boxes.UnusedAnswers(), 1);
    QCOMPARE(boxes.Show(&owner, QStringLiteral("Done."), QStringLiteral("Two"),
                        MessageBoxKind::OkExclamation),
             MessageBoxResult::Ok);
    QCOMPARE(boxes.UnusedAnswers(), 0);

    QCOMPARE(boxes.Asked().size(), std::size_t{2});
    const auto& question = boxes.Asked()[0];
    QCOMPARE(question.parent.data(), &owner);
    // The test passes only a kind, so buttons, default and icon here are derived from it; they
    // match the table for the real box.
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::Yes);
    QCOMPARE(question.icon, QMessageBox::Question);
    const auto& notice = boxes.Asked()[1];
    QCOMPARE(notice.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(notice.icon, QMessageBox::Warning);
}

void QtServicesTest::busyPointerShowsTheHourglassWhileAlive() {
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        BusyPointer busy;
        QVERIFY(PointerIsHourglass());
        {
            BusyPointer inner;
            QVERIFY(PointerIsHourglass());
        }
        // The end of the inner pointer may undo only its own override; the outer one is still
        // alive.
        QVERIFY(PointerIsHourglass());
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void QtServicesTest::busyPointerRestoresWhenAFailureIsThrown() {
    bool caught = false;
    try {
        BusyPointer busy;
        QVERIFY(PointerIsHourglass());
        throw std::runtime_error("printer on fire");
    } catch (const std::runtime_error&) {
        caught = true;
    }
    // Unwinding destroys busy before the catch block is entered. The flag proves that the
    // exception path was really taken.
    QVERIFY(caught);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A widget that was already a window of another kind, with buttons, and is made a fixed tool
// window: its platform window asks for the tool frame with a title bar only, keeps the client
// area where it was asked to be and refuses another size.
void QtServicesTest::fixedToolWindowAsksForATitleBarOnlyAndKeepsItsSize() {
    QWidget window(nullptr, Qt::Window);
    window.resize(300, 200);
    zentrova::platform::MakeFixedToolWindow(window, QRect(29, 24, 561, 420));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(FrameOf(window), QStringLiteral("plain window, title bar, fixed at 561 x 420"));
    // QWindow geometry leaves out the frame, so the client area itself must start at 29, 24, with
    // the title bar outside it.
    QCOMPARE(window.windowHandle()->geometry(), QRect(29, 24, 561, 420));

    // Another size is tried both through the widget and through its platform window, as these are
    // separate routes to a resize.
    window.resize(700, 500);
    window.windowHandle()->resize(700, 500);
    QCOMPARE(window.size(), QSize(561, 420));
}

// The class is declared in this source file, so its moc output has to be included here as well.
QTEST_MAIN(QtServicesTest)
#include "QtServicesTest.moc"

/*
 * Drives a whole OrderProgram with keys and clicks and counts its ended signal to pin down when
 * the program is over. Cancelling ends it at once if no other window is shown, and otherwise when
 * the last shown window is hidden or closed; the exit key ends it regardless. A last test follows
 * the edition from the constructor to the labels and totals of both windows. The tests start the
 * program through one helper, because the keys they press need an active order window.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "tests/support/Editions.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TotalsQuestions.h"
#include "tests/support/WindowDriving.h"

using zentrova::app::OrderProgram;
using zentrova::app::SystemServices;
using zentrova::testing::Find;
using zentrova::testing::FocusedName;
using zentrova::testing::FreeEdition;
using zentrova::testing::Press;

// The program's start and end, with a plain top-level widget standing in for any other window
// of the program (the service information window, say).
class OrderProgramTest : public QObject {
    Q_OBJECT
  private slots:
    void startsActiveWithCompanySelected();
    void cancelWithNoOtherWindowEndsTheProgram();
    void cancelClosesHiddenWindows();
    void aShownWindowKeepsTheProgramUntilItGoes_data();
    void aShownWindowKeepsTheProgramUntilItGoes();
    void exitEndsAtOnceWhateverIsShown();
    void theEditionReachesBothWindowsAndTheTotals_data();
    void theEditionReachesBothWindowsAndTheTotals();

  private:
    // Returns once the order window is active. On a timeout qFail records the failure but does not
    // leave the calling test, which goes on to its next line.
    static void Start(OrderProgram& program) {
        program.Start();
        if (!QTest::qWaitForWindowActive(&program.Window())) {
            QTest::qFail("the order window did not become active", __FILE__, __LINE__);
        }
    }
};

void OrderProgramTest::startsActiveWithCompanySelected() {
    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    Start(program);
    QCOMPARE(FocusedName(), QStringLiteral("Company"));
    // The selection equals the box's whole initial text, so the first key typed would replace it.
    QCOMPARE(Find<QLineEdit>(program.Window(), "Company")->selectedText(),
             QStringLiteral("Company"));
    QCOMPARE(program.Window().geometry(), QRect(29, 24, 561, 420));
}

void OrderProgramTest::cancelWithNoOtherWindowEndsTheProgram() {
    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    QSignalSpy ended(&program, &OrderProgram::ended);
    Start(program);
    Press(Qt::Key_Escape);
    // Lets events that the closing has queued be delivered before the signal is counted.
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 1);
    QVERIFY(!program.Window().isVisible());
}

void OrderProgramTest::cancelClosesHiddenWindows() {
    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    QSignalSpy ended(&program, &OrderProgram::ended);
    Start(program);
    auto* hidden = new QWidget;
    // The widget has no parent and no other owner: closing it is what deletes it, so the watch
    // pointer turning null shows that Cancel closed it although it was hidden.
    hidden->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> watch(hidden);
    hidden->show();
    hidden->hide();  // loaded, but hidden
    // Showing the other widget may have taken the activation away from the order window, so it is
    // asked for again before the click.
    program.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.Window()));

    QTest::mouseClick(Find(program.Window(), "Cancel"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Deleting on close goes through deleteLater, and processEvents called outside a running event
    // loop leaves such deletions waiting, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
    QCOMPARE(ended.count(), 1);
}

void OrderProgramTest::aShownWindowKeepsTheProgramUntilItGoes_data() {
    QTest::addColumn<bool>("byHiding");
    QTest::newRow("closed") << false;
    QTest::newRow("hidden") << true;
}

void OrderProgramTest::aShownWindowKeepsTheProgramUntilItGoes() {
    QFETCH(bool, byHiding);
    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    QSignalSpy ended(&program, &OrderProgram::ended);
    Start(program);
    // Lives on the stack and is declared after the program, so it is destroyed first and must not
    // delete itself on close.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    program.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.Window()));

    Press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!program.Window().isVisible());
    // The order window is gone, yet the shown widget still holds the program open.
    QCOMPARE(ended.count(), 0);

    // Hiding sends no close event, so the two rows check that the program notices either way of
    // going.
    if (byHiding) {
        other.hide();
    } else {
        other.close();
    }
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 1);
}

void OrderProgramTest::exitEndsAtOnceWhateverIsShown() {
    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    QSignalSpy ended(&program, &OrderProgram::ended);
    Start(program);
    QWidget other;
    other.show();
    program.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.Window()));
    Press(Qt::Key_E, Qt::AltModifier);
    // The other widget is still shown here: unlike Escape, Alt+E does not wait for it.
    QCOMPARE(ended.count(), 1);
}

void OrderProgramTest::theEditionReachesBothWindowsAndTheTotals_data() {
    QTest::addColumn<bool>("priced");
    QTest::addColumn<QString>("copyright");
    QTest::addColumn<QString>("webAddress");
    QTest::addColumn<QString>("total");  // three copies, New York, with the source code
    QTest::newRow("free edition") << false << "Copyright (c) 2026 Zentrova Software"
                                  << "www.palvarin.example.com"
                                  << "$25.00";  // 0.00 + 0.00 + 25.00
    QTest::newRow("priced edition") << true << "Copyright (c) 2026 Kowalczyk-Vandenberghe"
                                    << "www.card-orders.example.org"
                                    << "$71.09";  // 59.85 + 3.74 + 7.50
}

// The program hands the edition it is given to the order window, its totals and the service
// window.
void OrderProgramTest::theEditionReachesBothWindowsAndTheTotals() {
    QFETCH(bool, priced);
    QFETCH(QString, copyright);
    QFETCH(QString, webAddress);
    QFETCH(QString, total);
    SystemServices services;
    zentrova::testing::ScriptedMessageBox boxes;
    // The scripted boxes replace the real service, so the two questions are answered without a
    // dialog on the screen.
    OrderProgram program(priced ? zentrova::testing::PricedEdition() : FreeEdition(), boxes,
                         services.clock, services.printer);
    Start(program);
    QCOMPARE(Find<QLabel>(program.Window(), "Label10")->text(), copyright);

    Find(program.Window(), "Text1")->setFocus(Qt::OtherFocusReason);
    zentrova::testing::Type(QStringLiteral("3"));
    // The answers have to be in place before Tab, because leaving Text1 is what asks the
    // questions.
    zentrova::testing::ExpectTotalsQuestions(boxes, true, true);
    Press(Qt::Key_Tab);
    QCOMPARE(Find<QLabel>(program.Window(), "Label3")->text(), total);

    program.ServiceWindow().Show();
    // Checked before the window pointer is followed in the next line.
    QVERIFY(program.ServiceWindow().HasWindow());
    QCOMPARE(Find<QLabel>(*program.ServiceWindow().Window(), "Label4")->text(), webAddress);
}

QTEST_MAIN(OrderProgramTest)
#include "OrderProgramTest.moc"

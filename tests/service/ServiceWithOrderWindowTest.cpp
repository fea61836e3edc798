/*
 * Drives the whole order program with real clicks and keys and checks how its two windows share
 * the screen, the keyboard and the end of the program. Before each test a fresh program is built
 * and started, and the test waits until the order window is active, since key events need an
 * active window. The tests press buttons found by object name, then look at the service window
 * through its host and at the ended signal through a spy. Afterwards the program is destroyed and
 * no service window may be left over.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "app/OrderProgram.h"
#include "print/cups/CupsPrintService.h"
#include "tests/support/Editions.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedMessageBox.h"

using zentrova::app::OrderProgram;
using zentrova::testing::FixedClock;
using zentrova::testing::FreeEdition;
using zentrova::testing::ScriptedMessageBox;
using zentrova::ui::OrderWindow;
using zentrova::ui::ServiceInfoWindow;
using zentrova::ui::ServiceWindowHost;

namespace {

// Counts service windows that still exist, hidden ones included, because topLevelWidgets() also
// lists widgets that are not shown. Pending deleteLater() calls are carried out first; without
// that, a window already given up would still be counted.
int LoadedServiceWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->objectName() == QLatin1String("Form1") ? 1 : 0;
    }
    return count;
}

}  // namespace

// The service window beside the order window in the program, and the program's end.
class ServiceWithOrderWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void creditCardInfoOpensOneWindowHoweverOftenPressed();
    void orderWindowTakesInputWhileTheServiceWindowIsShown();
    void theOrderWindowGetsTheKeyboardBack_data();
    void theOrderWindowGetsTheKeyboardBack();
    void cancelInTheOrderWindowClosesAHiddenServiceWindow();
    void cancelInTheOrderWindowLeavesAShownServiceWindowOpen();

  private:
    void PressCreditCardInfo();
    void PressCancel();

    ScriptedMessageBox* boxes_ = nullptr;  // no message box is expected here
    FixedClock clock_{{2026, 12, 22}};
    zentrova::print::CupsPrintService printer_;  // nothing is printed here
    OrderProgram* program_ = nullptr;
    OrderWindow* order_ = nullptr;
    ServiceWindowHost* host_ = nullptr;
};

void ServiceWithOrderWindowTest::init() {
    boxes_ = new ScriptedMessageBox();
    // The program is built on references to the box, the clock and the printer, so all three have
    // to outlive it.
    program_ = new OrderProgram(FreeEdition(), *boxes_, clock_, printer_);
    order_ = &program_->Window();
    host_ = &program_->ServiceWindow();
    program_->Start();
    QVERIFY(QTest::qWaitForWindowActive(order_));
}

// The program goes before the message box it was given. The count comes last, so a service window
// that outlives its program fails the test that left it behind.
void ServiceWithOrderWindowTest::cleanup() {
    delete program_;
    delete boxes_;
    QCOMPARE(LoadedServiceWindows(), 0);
}

void ServiceWithOrderWindowTest::PressCreditCardInfo() {
    auto* button = order_->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QStringLiteral("Credit Card Info!"));
    QTest::mouseClick(button, Qt::LeftButton);
}

void ServiceWithOrderWindowTest::PressCancel() {
    auto* button = order_->findChild<QPushButton*>(QStringLiteral("Cancel"));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();  // the order window may finish its click first
}

void ServiceWithOrderWindowTest::creditCardInfoOpensOneWindowHoweverOftenPressed() {
    PressCreditCardInfo();
    // A QPointer turns null when its window is deleted. If a later press replaced the window, the
    // comparison below would fail instead of matching a stale address.
    QPointer<ServiceInfoWindow> first = host_->Window();
    QVERIFY(first != nullptr);
    QVERIFY(first->isVisible());
    PressCreditCardInfo();
    PressCreditCardInfo();
    QCOMPARE(host_->Window(), first.data());
    QCOMPARE(LoadedServiceWindows(), 1);
}

void ServiceWithOrderWindowTest::orderWindowTakesInputWhileTheServiceWindowIsShown() {
    PressCreditCardInfo();
    QVERIFY(QTest::qWaitForWindowExposed(host_->Window()));
    // A modal service window would block the order window, and the typing below would never
    // arrive.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    order_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(order_));
    auto* company = order_->findChild<QLineEdit*>(QStringLiteral("Company"));
    QVERIFY(company != nullptr);
    company->setFocus();
    // With the old text selected, the typed text replaces it, so the box must read exactly what
    // was typed.
    company->selectAll();
    QTest::keyClicks(company, QStringLiteral("Acme Ltd"));
    QCOMPARE(company->text(), QStringLiteral("Acme Ltd"));
    QVERIFY(host_->Window()->isVisible());
}

void ServiceWithOrderWindowTest::theOrderWindowGetsTheKeyboardBack_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter on OK") << "enter";
    QTest::newRow("the close box") << "close box";
}

// When the service window leaves the screen, the order window is active again, with the
// keyboard on the button that opened the service window.
void ServiceWithOrderWindowTest::theOrderWindowGetsTheKeyboardBack() {
    QFETCH(QString, how);
    auto* creditCardInfo = order_->findChild<QPushButton*>(QStringLiteral("Command1"));
    // The button is focused and pressed from the keyboard, so it surely holds the focus when the
    // service window opens. The last check expects the focus on this same button.
    creditCardInfo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(creditCardInfo, Qt::Key_Space);
    ServiceInfoWindow* service = host_->Window();
    QVERIFY(service != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(service));
    auto* ok = service->findChild<QPushButton*>(QStringLiteral("Command1"));
    if (how == QLatin1String("click")) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else if (how == QLatin1String("enter")) {
        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Return);
    } else {
        // Closing the QWindow sends the close event in from the window side, as the close box
        // does, rather than through a button of the form.
        service->windowHandle()->close();
    }
    QVERIFY(QTest::qWaitForWindowActive(order_));
    QCOMPARE(QApplication::focusWidget(), creditCardInfo);
}

void ServiceWithOrderWindowTest::cancelInTheOrderWindowClosesAHiddenServiceWindow() {
    QSignalSpy ended(program_, &OrderProgram::ended);
    PressCreditCardInfo();
    QTest::mouseClick(host_->Window()->findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    // While the order window is open, OK only hides the service window: the host still has it, so
    // Window() can be used here.
    QVERIFY(host_->Window()->isHidden());

    order_->activateWindow();
    PressCancel();
    QVERIFY(!order_->isVisible());
    // The host has let go of the window and, as the next check shows, the object itself is gone
    // too, not just hidden.
    QVERIFY(!host_->HasWindow());
    QCOMPARE(LoadedServiceWindows(), 0);
    QCOMPARE(ended.count(), 1);
}

void ServiceWithOrderWindowTest::cancelInTheOrderWindowLeavesAShownServiceWindowOpen() {
    QSignalSpy ended(program_, &OrderProgram::ended);
    PressCreditCardInfo();
    ServiceInfoWindow* service = host_->Window();

    order_->activateWindow();
    PressCancel();
    QVERIFY(!order_->isVisible());
    QVERIFY(service->isVisible());
    // The program must not end while the service window is still on the screen, even though the
    // order window has gone.
    QCOMPARE(ended.count(), 0);

    QTest::mouseClick(service->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // With the order window gone, OK does more than hide the window: the host gives it up at once,
    // and the program's end follows.
    QVERIFY(!host_->HasWindow());
    QTRY_COMPARE(ended.count(), 1);  // once the closed window has gone
}

QTEST_MAIN(ServiceWithOrderWindowTest)
#include "ServiceWithOrderWindowTest.moc"

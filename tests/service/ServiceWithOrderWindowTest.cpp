#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/ScriptedMessageBox.h"
#include "ui/order/OrderWindow.h"
#include "ui/service/ServiceWindowHost.h"

using zentrova::testing::ScriptedMessageBox;
using zentrova::ui::OrderWindow;
using zentrova::ui::ServiceInfoWindow;
using zentrova::ui::ServiceWindowHost;

namespace {

int LoadedServiceWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->objectName() == QLatin1String("Form1") ? 1 : 0;
    }
    return count;
}

}  // namespace

// The service window beside the real order window, joined the way the program joins them.
class ServiceWithOrderWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void creditCardInfoOpensOneWindowHoweverOftenPressed();
    void orderWindowTakesInputWhileTheServiceWindowIsShown();
    void cancelInTheOrderWindowClosesAHiddenServiceWindow();
    void cancelInTheOrderWindowLeavesAShownServiceWindowOpen();

  private:
    void PressCreditCardInfo();
    void PressCancel();

    ScriptedMessageBox* boxes_ = nullptr;  // no message box is expected here
    QPointer<OrderWindow> order_;
    ServiceWindowHost* host_ = nullptr;
};

void ServiceWithOrderWindowTest::init() {
    boxes_ = new ScriptedMessageBox();
    order_ = new OrderWindow(*boxes_);
    host_ = new ServiceWindowHost();
    connect(order_, &OrderWindow::serviceInfoRequested, host_, &ServiceWindowHost::Show);
    connect(order_, &OrderWindow::unloaded, host_, &ServiceWindowHost::OrderWindowClosed);
    order_->show();
    order_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(order_));
}

void ServiceWithOrderWindowTest::cleanup() {
    delete host_;
    delete order_;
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
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    order_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(order_));
    auto* company = order_->findChild<QLineEdit*>(QStringLiteral("Company"));
    QVERIFY(company != nullptr);
    company->setFocus();
    company->selectAll();
    QTest::keyClicks(company, QStringLiteral("Acme Ltd"));
    QCOMPARE(company->text(), QStringLiteral("Acme Ltd"));
    QVERIFY(host_->Window()->isVisible());
}

void ServiceWithOrderWindowTest::cancelInTheOrderWindowClosesAHiddenServiceWindow() {
    QSignalSpy noneLeft(host_, &ServiceWindowHost::noWindowLeft);
    PressCreditCardInfo();
    QTest::mouseClick(host_->Window()->findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    QVERIFY(host_->Window()->isHidden());

    order_->activateWindow();
    PressCancel();
    QVERIFY(!order_->isVisible());
    QVERIFY(!host_->HasWindow());
    QCOMPARE(LoadedServiceWindows(), 0);
    QCOMPARE(noneLeft.count(), 1);
}

void ServiceWithOrderWindowTest::cancelInTheOrderWindowLeavesAShownServiceWindowOpen() {
    QSignalSpy noneLeft(host_, &ServiceWindowHost::noWindowLeft);
    PressCreditCardInfo();
    ServiceInfoWindow* service = host_->Window();

    order_->activateWindow();
    PressCancel();
    QVERIFY(!order_->isVisible());
    QVERIFY(service->isVisible());
    QCOMPARE(noneLeft.count(), 0);

    QTest::mouseClick(service->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!host_->HasWindow());
    QCOMPARE(noneLeft.count(), 1);
}

QTEST_MAIN(ServiceWithOrderWindowTest)
#include "ServiceWithOrderWindowTest.moc"

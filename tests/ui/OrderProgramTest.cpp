#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "tests/support/Editions.h"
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

  private:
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
    hidden->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> watch(hidden);
    hidden->show();
    hidden->hide();  // loaded, but hidden
    program.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.Window()));

    QTest::mouseClick(Find(program.Window(), "Cancel"), Qt::LeftButton);
    QCoreApplication::processEvents();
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
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    program.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.Window()));

    Press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!program.Window().isVisible());
    QCOMPARE(ended.count(), 0);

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
    QCOMPARE(ended.count(), 1);
}

QTEST_MAIN(OrderProgramTest)
#include "OrderProgramTest.moc"

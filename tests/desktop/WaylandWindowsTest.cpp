#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>
#include <vector>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "platform/WindowSystemChoice.h"
#include "tests/support/Editions.h"
#include "tests/support/ExpectedDialog.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/WindowDriving.h"

using zentrova::app::OrderProgram;
using zentrova::app::SystemServices;
using zentrova::testing::ExpectedDialog;
using zentrova::testing::Find;
using zentrova::testing::FreeEdition;
using zentrova::testing::Press;
using zentrova::testing::TabTo;
using zentrova::testing::Type;
namespace texts = zentrova::testing::texts;

namespace {

// The titles of the dialogs that came up, in order.
QStringList TitlesSeen(const ExpectedDialog& expected) {
    QStringList titles;
    for (const ExpectedDialog::Seen& dialog : expected.Dialogs()) {
        titles << dialog.title;
    }
    return titles;
}

}  // namespace

// The program's windows on Qt's own Wayland platform, in a Wayland compositor of their own
// with a keyboard and a pointer (weston_test.py starts weston and this test in it): the
// compositor places the windows and Qt draws their title bars, yet both windows open and every
// message box comes up on the screen.
class WaylandWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void bothWindowsAppear();
    void everyMessageBoxAppears_data();
    void everyMessageBoxAppears();
    void aMinimisedQuestionComesBack();
    void aQuestionTheCompositorHidesComesBack();
};

void WaylandWindowsTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WaylandWindowsTest::bothWindowsAppear() {
    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    program.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&program.Window(), 10000));
    QCOMPARE(program.Window().size(), QSize(561, 420));

    QTest::mouseClick(Find<QPushButton>(program.Window(), "Command1"), Qt::LeftButton);
    QWidget* service = program.ServiceWindow().Window();
    QVERIFY(service != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(service, 10000));
    QCOMPARE(service->size(), QSize(444, 296));
    // "&OK" hides it; "Credit Card Info!" shows the same window again.
    QTest::mouseClick(Find<QPushButton>(*service, "Command1"), Qt::LeftButton);
    QTRY_VERIFY(!service->isVisible());
    QTest::mouseClick(Find<QPushButton>(program.Window(), "Command1"), Qt::LeftButton);
    QCOMPARE(program.ServiceWindow().Window(), service);
    QVERIFY(QTest::qWaitForWindowExposed(service, 10000));
}

void WaylandWindowsTest::everyMessageBoxAppears_data() {
    QTest::addColumn<QString>("copies");
    QTest::addColumn<bool>("print");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("the two questions")
        << "3" << false << QStringList{texts::kNewYorkTitle, texts::kSourceCodeTitle};
    QTest::newRow("too many copies") << "1e300" << false << QStringList{"Number Of Copies"};
    QTest::newRow("a printer failure") << "" << true << QStringList{texts::kPrintFailureTitle};
}

void WaylandWindowsTest::everyMessageBoxAppears() {
    QFETCH(QString, copies);
    QFETCH(bool, print);
    QFETCH(QStringList, titles);
    // No print server answers here, so a print ends in the failure box.
    qputenv("CUPS_SERVER", "/nonexistent/zentrova-no-cups.sock");

    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    program.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&program.Window(), 10000));
    // The compositor gives the new window the keyboard (weston has a seat here).
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr, 10000);
    std::vector<bool> exposed;  // each box came up on the screen
    {
        // Return answers each box with its default button.
        ExpectedDialog expected(
            [&](QDialog& box) {
                exposed.push_back(QTest::qWaitForWindowExposed(&box, 10000));
                ExpectedDialog::Type(Qt::Key_Return)(box);
            },
            static_cast<int>(titles.size()));
        if (!copies.isEmpty()) {
            QVERIFY(TabTo(QStringLiteral("Text1")));
            Type(copies);
            Press(Qt::Key_Tab);
        }
        if (print) {
            QTest::mouseClick(Find<QPushButton>(program.Window(), "PrintReorder"), Qt::LeftButton);
        }
        QTRY_COMPARE_WITH_TIMEOUT(expected.Appeared(), static_cast<int>(titles.size()), 20000);
        QCOMPARE(TitlesSeen(expected), titles);
    }
    QCOMPARE(exposed, std::vector<bool>(titles.size(), true));
}

// As QTEST_MAIN, but ended as the program ends on Wayland.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        WaylandWindowsTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    return zentrova::platform::ExitBeforeWaylandTeardown(status);
}
#include "WaylandWindowsTest.moc"

// Qt 6.4 draws a minimise box on every title bar here, and no compositor tells a program that
// its window is back: a question minimised there would leave the order window taking no input.
// It is shown again at once (a new surface, the only way back on Wayland) and still answers.
void WaylandWindowsTest::aMinimisedQuestionComesBack() {
    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    program.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&program.Window(), 10000));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr, 10000);
    std::unique_ptr<QSignalSpy> visibility;
    bool exposedAgain = false;
    {
        // "Sales Tax" shows, is minimised, shows again and is answered; then "Shipping".
        ExpectedDialog expected(
            [&](QDialog& box) {
                if (visibility == nullptr) {
                    QVERIFY(QTest::qWaitForWindowExposed(&box, 10000));
                    visibility =
                        std::make_unique<QSignalSpy>(box.windowHandle(), &QWindow::visibleChanged);
                    // As the minimise box of the title bar that Qt draws does.
                    box.windowHandle()->setWindowStates(Qt::WindowMinimized);
                    return;
                }
                if (box.windowTitle() == QStringLiteral("Sales Tax")) {
                    exposedAgain = QTest::qWaitForWindowExposed(&box, 10000);
                }
                ExpectedDialog::Type(Qt::Key_Return)(box);
            },
            3);
        QVERIFY(TabTo(QStringLiteral("Text1")));
        Type(QStringLiteral("3"));
        Press(Qt::Key_Tab);
        QTRY_COMPARE_WITH_TIMEOUT(expected.Appeared(), 3, 20000);
        QCOMPARE(TitlesSeen(expected), (QStringList{"Sales Tax", "Sales Tax", "Shipping"}));
    }
    QVERIFY(visibility != nullptr);
    QCOMPARE(visibility->count(), 3);  // hidden, shown again, hidden once answered
    QVERIFY(exposedAgain);
}

namespace {

// A shell command of the compositor that wayland_compositor_test.py starts, from the
// environment; the program's event loop waits for it, so that everything the compositor does
// meanwhile reaches the program at once when it has run.
void RunCompositorCommand(const char* variable, const QString& argument = QString()) {
    const QString command = qEnvironmentVariable(variable);
    QVERIFY2(!command.isEmpty(), variable);
    QCOMPARE(QProcess::execute(QStringLiteral("/bin/sh"),
                               {QStringLiteral("-c"), command + QLatin1Char(' ') + argument}),
             0);
}

bool HasKeyboard(QDialog& box) {
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == box.windowHandle(); },
                           10000);
}

}  // namespace

// Under a compositor of its own (ZENTROVA_HIDE_FOCUSED and ZENTROVA_PRESS_KEY name its
// commands): the compositor minimises the question, or moves it to its scratchpad, and tells
// the program nothing; the keyboard goes to the order window, and the buyer presses Return
// there. The question comes back with the keyboard, unanswered; a close request of the
// compositor to the order window (ZENTROVA_CLOSE_ORDER_WINDOW, where it has one) closes
// nothing; the next Return answers the question. Where the compositor refuses to hide a
// question (ZENTROVA_COMPOSITOR_KEEPS_QUESTION), it stays in front with the keyboard, and that
// Return answers it.
void WaylandWindowsTest::aQuestionTheCompositorHidesComesBack() {
    if (!qEnvironmentVariableIsSet("ZENTROVA_HIDE_FOCUSED")) {
        // weston hides no window on a command; wayland_compositor_test.py runs this one alone
        // and fails where it does not pass.
        QSKIP("no compositor command to hide a window");
    }
    SystemServices services;
    OrderProgram program(FreeEdition(), services.messageBoxes, services.clock, services.printer);
    QSignalSpy ended(&program, &OrderProgram::ended);
    program.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&program.Window(), 10000));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr, 10000);
    const bool kept = qEnvironmentVariableIsSet("ZENTROVA_COMPOSITOR_KEEPS_QUESTION");
    const QStringList titles =
        kept ? QStringList{texts::kNewYorkTitle, texts::kSourceCodeTitle}
             : QStringList{texts::kNewYorkTitle, texts::kNewYorkTitle, texts::kSourceCodeTitle};
    std::vector<bool> keyboard;  // each time a box was shown, it got the keyboard
    {
        ExpectedDialog expected(
            [&](QDialog& box) {
                keyboard.push_back(HasKeyboard(box));
                if (keyboard.size() == 1) {
                    RunCompositorCommand("ZENTROVA_HIDE_FOCUSED");
                    RunCompositorCommand("ZENTROVA_PRESS_KEY", QStringLiteral("Return"));
                    // A box left out of sight is answered here, so that the test fails at once.
                    if (!QTest::qWaitFor(
                            [&] { return keyboard.size() > 1 || (kept && !box.isVisible()); },
                            10000)) {
                        box.done(QMessageBox::No);
                    }
                    return;
                }
                if (keyboard.size() == 2 &&
                    qEnvironmentVariableIsSet("ZENTROVA_CLOSE_ORDER_WINDOW")) {
                    RunCompositorCommand("ZENTROVA_CLOSE_ORDER_WINDOW");
                }
                RunCompositorCommand("ZENTROVA_PRESS_KEY", QStringLiteral("Return"));
            },
            static_cast<int>(titles.size()));
        QVERIFY(TabTo(QStringLiteral("Text1")));
        Type(QStringLiteral("3"));
        Press(Qt::Key_Tab);
        QTRY_COMPARE_WITH_TIMEOUT(expected.Appeared(), static_cast<int>(titles.size()), 20000);
        QCOMPARE(TitlesSeen(expected), titles);
    }
    QCOMPARE(keyboard, std::vector<bool>(titles.size(), true));
    // On the screen again where the compositor minimised it with the question (KWin 6 does, and
    // tells it through Qt 6.8 as no longer exposed).
    QTRY_VERIFY_WITH_TIMEOUT(program.Window().windowHandle()->isExposed(), 10000);
    QCOMPARE(ended.count(), 0);
}

/*
 * Drives a ServiceWindowHost with mouse clicks, typed keys and close requests, and checks which
 * service windows exist afterwards, both through the host and by counting the top-level widgets.
 * The tests build their host on the stack, so its destructor has run by the time cleanup() asks
 * that no service window is left. The behaviour pinned down is that OK hides the window, which
 * keeps its state for the next Show(), while the close box ends it. After OrderWindowClosed() OK
 * ends the window too, since nothing remains that could show it again.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/Editions.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/WindowFonts.h"
#include "ui/service/ServiceInfoText.h"
#include "ui/service/ServiceWindowHost.h"

using zentrova::testing::FreeEdition;
using zentrova::ui::ServiceInfoWindow;
using zentrova::ui::ServiceWindowHost;
using zentrova::ui::WindowFonts;

namespace {

// Counts hidden windows as well as shown ones, since topLevelWidgets() lists both. Deletions put
// off with deleteLater() are carried out first; otherwise a closed window would still be counted,
// as no event loop need run between the steps of a test.
int LoadedServiceWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1")) {
            ++count;
        }
    }
    return count;
}

QPlainTextEdit* TextOf(ServiceInfoWindow* window) {
    return window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
}

void PressOk(ServiceInfoWindow* window) {
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}

// Types at the end of the information text, the way the buyer would.
void TypeAtTheEnd(ServiceInfoWindow* window, const QString& typed) {
    QPlainTextEdit* text = TextOf(window);
    text->setFocus();
    // A new window has its cursor at position 0, so without Ctrl+End the typed text would land in
    // front of the information text.
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text, typed);
}

// QPlainTextEdit gives its lines back separated by a bare line feed, so the CR LF pairs of the
// source text are folded before the two are compared.
QString StartingText() {
    return zentrova::ui::ServiceInformationText().replace(QStringLiteral("\r\n"),
                                                          QStringLiteral("\n"));
}

}  // namespace

class ServiceWindowHostTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();

    void manyPressesShowOneWindow();
    void hiddenWindowIsShownAgainUnchanged();
    void closeBoxForgetsWhatWasTyped();
    void otherWindowsStayUsableWhileItIsShown();
    void orderWindowClosingClosesAHiddenWindow();
    void orderWindowClosingLeavesAShownWindowOpen_data();
    void orderWindowClosingLeavesAShownWindowOpen();
    void orderWindowClosingWithoutAServiceWindowLeavesNone();
    void hostTakesItsWindowWithIt_data();
    void hostTakesItsWindowWithIt();
};

void ServiceWindowHostTest::initTestCase() {
    zentrova::ui::LoadPictureResources();
}

// Qt Test calls this after each test function and after each row of a data-driven one, so a leaked
// window is reported against the row that left it.
void ServiceWindowHostTest::cleanup() {
    QCOMPARE(LoadedServiceWindows(), 0);
}

void ServiceWindowHostTest::manyPressesShowOneWindow() {
    ServiceWindowHost host(FreeEdition().Texts, WindowFonts::Standard());
    QVERIFY(!host.HasWindow());
    host.Show();
    // A QPointer turns null when its window is deleted, so a replacement window could not pass for
    // the first one below, even at the same address.
    QPointer<ServiceInfoWindow> first = host.Window();
    QVERIFY(first != nullptr);
    QVERIFY(first->isVisible());
    host.Show();
    host.Show();
    QCOMPARE(host.Window(), first.data());
    // Finds a second window that the host no longer points to, which comparing Window() alone
    // would miss.
    QCOMPARE(LoadedServiceWindows(), 1);
    QVERIFY(first->isVisible());
}

void ServiceWindowHostTest::hiddenWindowIsShownAgainUnchanged() {
    ServiceWindowHost host(FreeEdition().Texts, WindowFonts::Standard());
    host.Show();
    ServiceInfoWindow* window = host.Window();
    // The scroll range used below depends on the size the window really gets, so the test waits
    // until it is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    TypeAtTheEnd(window, QStringLiteral("My note"));
    QPlainTextEdit* text = TextOf(window);
    // Select "note" with the keyboard and scroll up a little from the end.
    for (int i = 0; i < 4; ++i) {
        // From the end of "My note" four steps left pass e, t, o and n, which leaves "note"
        // selected.
        QTest::keyClick(text, Qt::Key_Left, Qt::ShiftModifier);
    }
    // Half way is neither the top, where a new window starts, nor the end, where the cursor
    // stands. A view that was reset or scrolled to its cursor when shown again would therefore
    // give another value.
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum() / 2);
    const int scroll = text->verticalScrollBar()->value();
    // If the whole text fitted the window the maximum would be 0, and the comparison at the end
    // would prove nothing.
    QVERIFY(scroll > 0);

    PressOk(window);
    QVERIFY(window->isHidden());
    QVERIFY(host.HasWindow());
    host.Show();

    QCOMPARE(host.Window(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(text->toPlainText(), StartingText() + QStringLiteral("My note"));
    QCOMPARE(text->textCursor().selectedText(), QStringLiteral("note"));
    QCOMPARE(text->verticalScrollBar()->value(), scroll);
}

void ServiceWindowHostTest::closeBoxForgetsWhatWasTyped() {
    ServiceWindowHost host(FreeEdition().Texts, WindowFonts::Standard());
    QSignalSpy closed(&host, &ServiceWindowHost::windowClosed);
    host.Show();
    QPointer<ServiceInfoWindow> first = host.Window();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    TypeAtTheEnd(first, QStringLiteral("gone"));

    // Closing the QWindow rather than the widget takes the way a request from the window system
    // takes.
    first->windowHandle()->close();  // the close box
    QCOMPARE(closed.count(), 1);
    // The host lets go of the window during the close itself, before the object is deleted.
    QVERIFY(!host.HasWindow());
    // This count also carries out the pending deletion, so it has to come before the check that
    // the pointer is null.
    QCOMPARE(LoadedServiceWindows(), 0);
    QVERIFY(first.isNull());

    host.Show();
    QVERIFY(host.HasWindow());
    QCOMPARE(TextOf(host.Window())->toPlainText(), StartingText());
    // The cursor starts afresh too, not only the text.
    QCOMPARE(TextOf(host.Window())->textCursor().position(), 0);
}

void ServiceWindowHostTest::otherWindowsStayUsableWhileItIsShown() {
    QLineEdit other;  // stands for any other window of the program
    other.show();
    ServiceWindowHost host(FreeEdition().Texts, WindowFonts::Standard());
    host.Show();
    QVERIFY(QTest::qWaitForWindowExposed(host.Window()));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::keyClicks(&other, QStringLiteral("12"));
    QCOMPARE(other.text(), QStringLiteral("12"));
    QVERIFY(host.Window()->isVisible());
}

void ServiceWindowHostTest::orderWindowClosingClosesAHiddenWindow() {
    ServiceWindowHost host(FreeEdition().Texts, WindowFonts::Standard());
    host.Show();
    PressOk(host.Window());
    // OK has only hidden the window: it is still loaded, which is what makes the next step
    // meaningful.
    QCOMPARE(LoadedServiceWindows(), 1);

    host.OrderWindowClosed();
    QVERIFY(!host.HasWindow());
    QCOMPARE(LoadedServiceWindows(), 0);
}

void ServiceWindowHostTest::orderWindowClosingLeavesAShownWindowOpen_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("then OK") << false;
    QTest::newRow("then the close box") << true;
}

void ServiceWindowHostTest::orderWindowClosingLeavesAShownWindowOpen() {
    QFETCH(bool, byCloseBox);
    ServiceWindowHost host(FreeEdition().Texts, WindowFonts::Standard());
    host.Show();
    ServiceInfoWindow* window = host.Window();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The shown window stays, but the host remembers the call, and that changes what OK does from
    // here on.
    host.OrderWindowClosed();
    QVERIFY(window->isVisible());

    if (byCloseBox) {
        window->windowHandle()->close();
    } else {
        PressOk(window);  // closes now instead of hiding
    }
    QVERIFY(!host.HasWindow());
    QCOMPARE(LoadedServiceWindows(), 0);
}

// A window first opened after the order window has gone would be left behind once hidden, so its
// "&OK" closes it.
void ServiceWindowHostTest::orderWindowClosingWithoutAServiceWindowLeavesNone() {
    ServiceWindowHost host(FreeEdition().Texts, WindowFonts::Standard());
    // There is no window to close yet, so the call can only show its effect later, when OK is
    // pressed.
    host.OrderWindowClosed();
    QVERIFY(!host.HasWindow());
    host.Show();
    QVERIFY(QTest::qWaitForWindowExposed(host.Window()));
    PressOk(host.Window());
    QVERIFY(!host.HasWindow());
    QCOMPARE(LoadedServiceWindows(), 0);
}

void ServiceWindowHostTest::hostTakesItsWindowWithIt_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("shown") << "shown";
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("closed, its deletion still pending") << "closed";
}

void ServiceWindowHostTest::hostTakesItsWindowWithIt() {
    QFETCH(QString, state);
    // Declared outside the block so that it outlives the host and can tell whether the window went
    // with it.
    QPointer<ServiceInfoWindow> window;
    {
        ServiceWindowHost host(FreeEdition().Texts, WindowFonts::Standard());
        host.Show();
        window = host.Window();
        if (state == QLatin1String("hidden")) {
            PressOk(window);
        } else if (state == QLatin1String("closed")) {
            window->close();  // as when the program ends: no event loop deletes it any more
        }
        // In the "closed" row the window must still exist here; had it gone already, the check
        // after the block would say nothing about the host.
        QVERIFY(!window.isNull());
    }
    // No posted events are delivered in between, so the host's destructor must have deleted the
    // window itself in all three rows.
    QVERIFY(window.isNull());
}

QTEST_MAIN(ServiceWindowHostTest)
#include "ServiceWindowHostTest.moc"
#include "tests/support/Editions.h"

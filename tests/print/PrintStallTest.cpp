// The real order window on a real X server while the print server stops answering: the window
// keeps painting with the banner up, keys and the window manager's close wait until the print
// has ended, the failure box comes within the deadline, and the next Print works once the
// server answers again.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <future>
#include <memory>

#include "app/OrderProgram.h"
#include "core/OrderFormDocument.h"
#include "print/cups/CupsPrintService.h"
#include "tests/print/PrivateCups.h"
#include "tests/print/StallingRelay.h"
#include "tests/print/StepLog.h"
#include "tests/support/Editions.h"
#include "tests/support/FixedClock.h"
#include "tests/support/OrderSamples.h"
#include "tests/support/OwnXConnection.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"
#include "ui/controls/PictureBox.h"
#include "ui/order/OrderWindow.h"

using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::print::CupsPrintService;
using zentrova::ui::OrderWindow;
using zentrova::ui::PictureBox;
using namespace zentrova::testing;
namespace texts = zentrova::testing::texts;

namespace {

// What the X server shows of a widget: its pixels on the screen, not its own rendering.
QImage OnScreen(const QWidget& widget) {
    const QPoint corner = widget.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, corner.x(), corner.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The pixels that the X server holds for an area of the screen, read on a connection of its
// own, so that the relay's thread can read them while the program talks with the server.
class ScreenReader {
  public:
    QImage Read(const QRect& area) const {
        if (!x_.Connected()) {
            return {};
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_.get())).data;
        const xcb_get_image_cookie_t asked =
            xcb_get_image(x_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, qint16(area.x()),
                          qint16(area.y()), quint16(area.width()), quint16(area.height()), ~0U);
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(x_.get(), asked, nullptr), &std::free);
        const qsizetype bytes = qsizetype(area.width()) * area.height() * 4;
        if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply.get()) != bytes) {
            return {};
        }
        // 24 bits of colour in 32-bit pixels, as Qt's RGB32 holds them, the top byte unset.
        QImage image(xcb_get_image_data(reply.get()), area.width(), area.height(), area.width() * 4,
                     QImage::Format_RGB32);
        image = image.copy();
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                row[x] |= 0xff000000U;
            }
        }
        return image;
    }

  private:
    zentrova::testing::OwnXConnection x_;
};

QImage Rendered(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Asks the window to close as a window manager does (WM_DELETE_WINDOW), with Debian's
// python3-xlib.
bool AskToClose(const QWidget& window) {
    const QString script = QStringLiteral(
        "import sys\n"
        "from Xlib import X, display, protocol\n"
        "d = display.Display()\n"
        "w = d.create_resource_object('window', int(sys.argv[1]))\n"
        "closing = protocol.event.ClientMessage(window=w, client_type=d.intern_atom("
        "'WM_PROTOCOLS'), data=(32, [d.intern_atom('WM_DELETE_WINDOW'), X.CurrentTime, 0, 0, "
        "0]))\n"
        "w.send_event(closing, event_mask=0)\n"
        "d.flush()\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), script, QString::number(window.winId())});
    return python.waitForFinished(10000) && python.exitCode() == 0;
}

bool XdoTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

// The program on the real print service, with scripted message boxes, shown.
struct Program {
    Program() { program.Start(); }

    ScriptedMessageBox boxes;
    CupsPrintService printer;
    FixedClock clock{kPrintDay};
    zentrova::app::OrderProgram program{FreeEdition(), boxes, clock, printer};
    OrderWindow& window = program.Window();
};

// The area of Picture1 and Picture2 in the window's coordinates.
QRect BannerArea(OrderWindow& window) {
    const auto* banner = window.findChild<PictureBox*>(QStringLiteral("Picture1"));
    const auto* cardMarks = window.findChild<PictureBox*>(QStringLiteral("Picture2"));
    return banner->geometry()
        .united(cardMarks->geometry())
        .translated(banner->parentWidget()->mapTo(&window, QPoint(0, 0)));
}

QString DoesNotAnswer(const StallingRelay& server) {
    return QStringLiteral(
               "The print service (CUPS at %1) does not answer, so nothing was "
               "printed. Check that the printing system of this computer is running, "
               "then press Print again.")
        .arg(server.Address());
}

}  // namespace

class PrintStallTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void windowPaintsWhileTheServerIsSilent();
    void closeAskedDuringThePrintWaitsForIt();
    void failedPrintTakesItsThanksBackOnTheScreen();
};

void PrintStallTest::init() {
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void PrintStallTest::windowPaintsWhileTheServerIsSilent() {
    // Silent until released; then it passes everything on to the private print server.
    StallingRelay relay(MainServer().socket);
    QVERIFY(relay.Listening());
    UseServer(relay.Address());

    Program shown;
    OrderWindow& window = shown.window;
    ScriptedMessageBox& boxes = shown.boxes;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* cardMarks = window.findChild<PictureBox*>(QStringLiteral("Picture2"));
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("Cancel"));
    auto* company = window.findChild<QLineEdit*>(QStringLiteral("Company"));
    QTRY_COMPARE(OnScreen(window), Rendered(window));
    const QImage before = OnScreen(window);

    // The banner's place, where the card marks were: read from the screen the moment the first
    // bytes of the print reach the server.
    auto* banner = window.findChild<PictureBox*>(QStringLiteral("Picture1"));
    const QRect bannerArea = banner->geometry()
                                 .united(cardMarks->geometry())
                                 .translated(banner->parentWidget()->mapTo(&window, QPoint(0, 0)));
    const ScreenReader screen;
    std::promise<QImage> atFirstBytes;
    std::future<QImage> bannerAtFirstBytes = atFirstBytes.get_future();
    relay.OnFirstBytes(
        [&, onScreen = QRect(window.mapToGlobal(bannerArea.topLeft()), bannerArea.size())] {
            atFirstBytes.set_value(screen.Read(onScreen));
        });

    // During the stall another window covers the order window and goes again, which only a
    // window that keeps painting survives; then the screen is read, and a key typed.
    QWidget cover(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                               Qt::WindowDoesNotAcceptFocus);
    cover.setStyleSheet(QStringLiteral("background: black"));
    cover.setGeometry(window.frameGeometry().adjusted(-10, -10, 10, 10));
    QImage duringStall;
    QImage renderedThen;
    bool hourglassThen = false;
    QString companyAfterKey;
    QTimer::singleShot(1000, &window, [&] { cover.show(); });
    QTimer::singleShot(1800, &window, [&] { cover.hide(); });
    QTimer::singleShot(2800, &window, [&] {
        duringStall = OnScreen(window);
        renderedThen = Rendered(window);
        hourglassThen = PointerIsHourglass();
        XdoTool({QStringLiteral("type"), QStringLiteral("x")});
    });
    QTimer::singleShot(3800, &window, [&] { companyAfterKey = company->text(); });

    QElapsedTimer sinceEnter;
    qint64 boxAfter = -1;
    boxes.Expect(DoesNotAnswer(relay), texts::kPrintFailureTitle, MessageBoxKind::OkExclamation,
                 MessageBoxResult::Ok,
                 [&](const AskedMessageBox&) { boxAfter = sinceEnter.elapsed(); });
    sinceEnter.start();
    QVERIFY(XdoTool({QStringLiteral("key"), QStringLiteral("Return")}));  // Enter prints
    // README.md: nothing takes longer than 29 s in all; a server that takes the connection and
    // never answers is told after the 7 s of finding the default printer.
    QTRY_VERIFY_WITH_TIMEOUT(boxAfter >= 0, 29000 + 5000);
    QVERIFY2(boxAfter < 7000 + 2000, qPrintable(QString::number(boxAfter)));
    // Banner up and card marks gone before anything went to the server.
    QVERIFY(bannerAtFirstBytes.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    const QImage bannerThen = bannerAtFirstBytes.get();
    QCOMPARE(bannerThen, renderedThen.copy(bannerArea));
    QVERIFY(bannerThen != before.copy(bannerArea));
    QVERIFY(!duringStall.isNull());
    QVERIFY(hourglassThen);
    // The screen shows the window as it renders itself, banner up and card marks gone.
    QCOMPARE(duringStall, renderedThen);
    QVERIFY(duringStall != before);
    // The key waited for the print: a second later Company was as it was; now the key replaces
    // its selected text.
    QCOMPARE(companyAfterKey, QStringLiteral("Company"));
    QTRY_COMPARE(company->text(), QStringLiteral("x"));
    QCOMPARE(cancel->text(), texts::kCancelCaption);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // The server answers again: the next Print prints the whole form.
    relay.Release();
    const int jobsBefore = NewestJobId(MainServer());
    QVERIFY(XdoTool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(JobsAfter(MainServer(), jobsBefore).size(), size_t(1), 10000);
    QTRY_COMPARE(cancel->text(), texts::kCloseCaption);
}

void PrintStallTest::closeAskedDuringThePrintWaitsForIt() {
    StallingRelay silent;
    QVERIFY(silent.Listening());
    UseServer(silent.Address());
    Program shown;
    OrderWindow& window = shown.window;
    ScriptedMessageBox& boxes = shown.boxes;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without a window manager this is what Alt+F4 of one sends: the window closes at once.
    QWidget probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QVERIFY(AskToClose(probe));
    QTRY_VERIFY(!probe.isVisible());

    bool askedThen = false;
    bool visibleThen = false;
    QTimer::singleShot(1000, &window, [&] { askedThen = AskToClose(window); });
    QTimer::singleShot(2500, &window, [&] { visibleThen = window.isVisible(); });
    bool visibleWhileBoxOpen = false;
    boxes.Expect(DoesNotAnswer(silent), texts::kPrintFailureTitle, MessageBoxKind::OkExclamation,
                 MessageBoxResult::Ok,
                 [&](const AskedMessageBox&) { visibleWhileBoxOpen = window.isVisible(); });
    window.findChild<QPushButton*>(QStringLiteral("PrintReorder"))->click();

    QVERIFY(askedThen);
    QVERIFY(visibleThen);
    QVERIFY(visibleWhileBoxOpen);
    // The print has ended: the close that waited is carried out.
    QTRY_VERIFY(!window.isVisible());
}

// Read from the X server: while the failure box is open the banner is up, as the buyer saw it
// when the print began; once it is closed the card marks are back, pixel for pixel as before
// the print, and a later print that succeeds shows the banner as the failed one did.
void PrintStallTest::failedPrintTakesItsThanksBackOnTheScreen() {
    UseServer(NoServerSocket());
    Program shown;
    OrderWindow& window = shown.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(OnScreen(window), Rendered(window));
    const QRect area = BannerArea(window);
    const QImage before = OnScreen(window).copy(area);

    QImage whileBoxOpen;
    shown.boxes.Expect(
        QStringLiteral("The print service cannot be reached (CUPS at %1), so nothing was "
                       "printed. Check that the printing system of this computer is running, "
                       "then press Print again.")
            .arg(NoServerSocket()),
        texts::kPrintFailureTitle, MessageBoxKind::OkExclamation, MessageBoxResult::Ok,
        [&](const AskedMessageBox&) { whileBoxOpen = OnScreen(window).copy(area); });
    QVERIFY(XdoTool({QStringLiteral("key"), QStringLiteral("Return")}));  // Enter prints
    QTRY_COMPARE(shown.boxes.Asked().size(), size_t(1));
    QVERIFY(whileBoxOpen != before);  // the banner, where the card marks were
    QTRY_COMPARE(OnScreen(window).copy(area), before);

    UseServer(MainServer().socket);
    const int jobsBefore = NewestJobId(MainServer());
    QVERIFY(XdoTool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(JobsAfter(MainServer(), jobsBefore).size(), size_t(1));
    QTRY_COMPARE(OnScreen(window).copy(area), whileBoxOpen);
}

QTEST_MAIN(PrintStallTest)
#include "PrintStallTest.moc"

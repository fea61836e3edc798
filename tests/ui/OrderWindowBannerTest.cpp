// The banner that every print draws into Picture1, on an X server of its own: the box's pixels
// after many banners against the box with every line drawn into an image, none left out; and
// the pixels that the window hands the X server before a print against a repaint of the whole
// window.
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "platform/WindowSystemSync.h"
#include "tests/support/Editions.h"
#include "tests/support/OrderWindowFixture.h"
#include "tests/support/ProgramTexts.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/WindowFonts.h"

using zentrova::ui::PictureBox;
using zentrova::ui::WindowFonts;
using namespace zentrova::testing;

namespace {

// The banner as the Print command draws it: 18 points, white, in the window's font.
constexpr int kBannerPoints = 18;
constexpr unsigned kWhite = 0xFFFFFF;

QImage Pixels(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The window's client area as the X server shows it.
QImage OnScreen(const QWidget& window) {
    return Pixels(QGuiApplication::primaryScreen()->grabWindow(window.winId()));
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

}  // namespace

class OrderWindowBannerTest : public QObject, OrderWindowFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(OpenWindow(FreeEdition())); }
    void cleanup() { CloseWindow(); }

    void bannersLookAsWithEveryLineDrawn_data();
    void bannersLookAsWithEveryLineDrawn();
    void paintingBeforeAPrintLeavesTheScreenAsAWholeRepaint_data();
    void paintingBeforeAPrintLeavesTheScreenAsAWholeRepaint();

  private:
    PictureBox* Banner() const { return window_->findChild<PictureBox*>("Picture1"); }
};

void OrderWindowBannerTest::bannersLookAsWithEveryLineDrawn_data() {
    QTest::addColumn<int>("banners");
    QTest::newRow("3") << 3;
    QTest::newRow("12") << 12;
    QTest::newRow("1000") << 1000;
}

void OrderWindowBannerTest::bannersLookAsWithEveryLineDrawn() {
    QFETCH(int, banners);
    PictureBox* box = Banner();
    QVERIFY(box != nullptr);
    const QPixmap empty = box->grab();

    // The reference: the empty box with every line drawn on it, each a line lower, clipped to
    // the box's client area.
    QFont font = WindowFonts::Standard().window;
    font.setPixelSize(WindowFonts::PixelsForPoints(kBannerPoints));
    QPixmap reference = empty;
    {
        QPainter painter(&reference);
        painter.setClipRect(box->contentsRect());
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(kWhite));
        const QFontMetrics metrics(font);
        for (int line = 0; line < banners; ++line) {
            painter.drawText(box->contentsRect().left(),
                             box->contentsRect().top() + line * metrics.height() + metrics.ascent(),
                             texts::kBanner);
        }
    }
    QVERIFY(Pixels(reference) != Pixels(empty));

    for (int line = 0; line < banners; ++line) {
        window_->DrawBanner(texts::kBanner, kBannerPoints, kWhite);
    }
    QCOMPARE(box->DrawnTexts().size(), banners);
    QCOMPARE(Pixels(box->grab()), Pixels(reference));
}

void OrderWindowBannerTest::paintingBeforeAPrintLeavesTheScreenAsAWholeRepaint_data() {
    QTest::addColumn<int>("printedBefore");
    QTest::newRow("first print") << 0;
    QTest::newRow("second print, a line lower") << 1;
    QTest::newRow("third print") << 2;
}

// What the Print command does before it sends anything: the card marks hidden, the banner
// drawn, and the window painted at once, not the whole of it. The X server has then what a
// repaint of the whole window gives it, before the event loop paints anything.
void OrderWindowBannerTest::paintingBeforeAPrintLeavesTheScreenAsAWholeRepaint() {
    QFETCH(int, printedBefore);
    for (int line = 0; line < printedBefore; ++line) {
        window_->DrawBanner(texts::kBanner, kBannerPoints, kWhite);
    }
    window_->repaint();
    zentrova::platform::WaitUntilDrawingIsTaken();
    const QImage before = OnScreen(*window_);

    // Neither the window's own background nor a button far from the banner is painted for it.
    const PaintCounter order(window_.get());
    const PaintCounter exitButton(window_->findChild<QWidget*>(QStringLiteral("Command2")));
    window_->HideCardMarks();
    window_->DrawBanner(texts::kBanner, kBannerPoints, kWhite);
    window_->PaintNow();
    const QImage painted = OnScreen(*window_);
    QVERIFY(painted != before);
    QCOMPARE(order.paints, 0);
    QCOMPARE(exitButton.paints, 0);

    window_->repaint();
    zentrova::platform::WaitUntilDrawingIsTaken();
    QCOMPARE(painted, OnScreen(*window_));
}

QTEST_MAIN(OrderWindowBannerTest)
#include "OrderWindowBannerTest.moc"

// The real program's order window as the X server shows it, against a reference image kept in
// the source tree (order-window-reference.png, 561 x 420 pixels, the window's client area with
// Wine's Tahoma). Every pixel must match, but for the one thing that blinks: the caret in
// Company, which the window gives the focus at start. Pixels may differ only inside Company's
// box and only in one column at most two pixels wide: a caret, shown in one image and not in
// the other. A control one pixel off its place fails.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "tests/support/SkipPolicy.h"
#include "ui/controls/WindowFonts.h"

namespace {

// The window's client area on the screen: 435, 360 twips from the screen's corner, 8415 x 6300.
const QRect kClientArea(29, 24, 561, 420);
// Company in the window: the panel at 45, 75 twips with its 2-pixel border, Company at 120, 120
// in it, 5652 x 285 twips.
const QRect kCompanyBox(3 + 2 + 8, 5 + 2 + 8, 377, 19);

QImage OnScreen() {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, kClientArea.x(), kClientArea.y(), kClientArea.width(), kClientArea.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Where the two images differ; empty when they are alike.
QRect Differences(const QImage& shot, const QImage& reference) {
    QRect differing;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != reference.pixel(x, y)) {
                differing |= QRect(x, y, 1, 1);
            }
        }
    }
    return differing;
}

// Alike but for a caret: a column at most two pixels wide inside Company's box.
bool AlikeButForTheCaret(const QImage& shot, const QImage& reference) {
    if (shot.size() != reference.size()) {
        return false;
    }
    const QRect differing = Differences(shot, reference);
    return differing.isEmpty() || (kCompanyBox.contains(differing) && differing.width() <= 2);
}

}  // namespace

class OrderWindowScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void windowLooksAsTheReference();
};

void OrderWindowScreenTest::windowLooksAsTheReference() {
    if (!zentrova::ui::WindowFonts::Standard().tahoma) {
        ZENTROVA_QSKIP("Wine's Tahoma (Debian package fonts-wine) is not installed");
    }
    const QImage reference = QImage(QStringLiteral(ZENTROVA_ORDER_WINDOW_REFERENCE))
                                 .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(reference.size(), kClientArea.size());

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ZENTROVA_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    const auto fail = [&](const QImage& shot) {
        shot.save(QStringLiteral("order-window-on-screen.png"));
        QFAIL(qPrintable(QStringLiteral("differs from the reference within %1; the screen is in "
                                        "order-window-on-screen.png")
                             .arg(QDebug::toString(Differences(shot, reference)))));
    };
    // Until the window is mapped and painted.
    QImage shot;
    QElapsedTimer waiting;
    waiting.start();
    while (!AlikeButForTheCaret(shot = OnScreen(), reference) && waiting.elapsed() < 20000) {
        QTest::qWait(100);
    }
    if (!AlikeButForTheCaret(shot, reference)) {
        fail(shot);
        return;
    }
    // Twice more, a blink apart: whatever the caret did, nothing else moved.
    for (int look = 0; look < 2; ++look) {
        QTest::qWait(600);
        shot = OnScreen();
        if (!AlikeButForTheCaret(shot, reference)) {
            fail(shot);
            return;
        }
    }
    program.kill();
    program.waitForFinished();
}

QTEST_MAIN(OrderWindowScreenTest)
#include "OrderWindowScreenTest.moc"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "tests/hidpi/WrappedText.h"
#include "tests/support/Editions.h"

using zentrova::app::OrderProgram;
using zentrova::app::SystemServices;
using zentrova::testing::FreeEdition;
using zentrova::testing::WrappedLineCount;
using zentrova::testing::WrappedTextBox;

namespace {

constexpr int kScale = 2;

// One control of the window as the program at scale factor 1 lays it out.
struct Placement {
    QRect rect;  // on the window's client area; the window's own is on the screen
    int lines = 0;
};

QString Run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(60000) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        QTest::qFail(qPrintable(program + ' ' + arguments.join(' ') + " failed"), __FILE__,
                     __LINE__);
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The order window's layout as the program has it at scale factor 1 on the same screen.
QHash<QString, Placement> PlacementsAtScaleOne() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "1");
    QString output = Run(QStringLiteral(ZENTROVA_GEOMETRY_TOOL), {}, environment);
    QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeFirst() != QLatin1String("devicePixelRatio 1")) {
        QTest::qFail("the layout at scale factor 1 was not taken at scale 1", __FILE__, __LINE__);
        return {};
    }
    QHash<QString, Placement> placements;
    for (const QString& line : lines) {
        const QStringList fields = line.split(' ');
        if (fields.size() != 6) {
            QTest::qFail(qPrintable("cannot read the line " + line), __FILE__, __LINE__);
            return {};
        }
        placements.insert(fields[0], {QRect(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(),
                                            fields[4].toInt()),
                                      fields[5].toInt()});
    }
    return placements;
}

// A window's client area as the X server shows it, cut from a screenshot of the whole screen.
QImage ScreenOf(const QWidget& window) {
    const QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("screen.png"));
    Run(QStringLiteral("import"), {"-window", "root", shot});
    const QImage screen(shot);
    if (screen.size() != QSize(2560, 2048)) {
        QTest::qFail("no screenshot of the whole screen (Debian package imagemagick)", __FILE__,
                     __LINE__);
        return {};
    }
    const QRect place = window.geometry();
    return screen.copy(QRect(place.topLeft() * 2, place.size() * 2))
        .convertToFormat(QImage::Format_RGB32);
}

QRect OnWindow(const QWidget& control) {
    return QRect(control.mapTo(control.window(), QPoint(0, 0)), control.size());
}

QRect Doubled(const QRect& logical) {
    return QRect(logical.topLeft() * kScale, logical.size() * kScale);
}

QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// How many pixels of a region of the screen differ from the expected picture (by more than
// the tolerance in any colour channel), and the first of them.
QString Differences(const QImage& screen, const QPoint& at, const QImage& expected,
                    const QImage& mask = {}, int tolerance = 0) {
    int count = 0;
    QString first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (!mask.isNull() && mask.pixelIndex(x, y) == 0) {
                continue;
            }
            const QRgb shown = screen.pixel(at + QPoint(x, y)) & 0xFFFFFF;
            const QRgb wanted = expected.pixel(x, y) & 0xFFFFFF;
            if (!Near(shown, wanted, tolerance)) {
                if (count++ == 0) {
                    first = QStringLiteral("first at (%1, %2): %3 instead of %4")
                                .arg(x)
                                .arg(y)
                                .arg(shown, 6, 16, QLatin1Char('0'))
                                .arg(wanted, 6, 16, QLatin1Char('0'));
                }
            }
        }
    }
    return count == 0 ? QString() : QStringLiteral("%1 pixels differ, %2").arg(count).arg(first);
}

}  // namespace

// The order window of the real program at Qt's scale factor 2 on an X server at 192 DPI: it
// must look like the window at scale 1 drawn with every pixel doubled, with sharper text that
// still fits its controls. The window is compared with the program's own layout at scale 1
// and with a screenshot of the X server's screen.
class OrderWindowScale2Test : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowTakesTwiceItsSizeOnTheScreen();
    void controlsKeepTheirPlacesOfScaleOne_data();
    void controlsKeepTheirPlacesOfScaleOne();
    void screenShowsEachControlAtTwiceItsPlace_data();
    void screenShowsEachControlAtTwiceItsPlace();
    void labelsStillFitTheirTexts_data();
    void labelsStillFitTheirTexts();
    void captionsAndStartingTextsStillFit_data();
    void captionsAndStartingTextsStillFit();
    void picturesArePlainlyPixelDoubled_data();
    void picturesArePlainlyPixelDoubled();

  private:
    QWidget& Control(const QString& name);

    QHash<QString, Placement> scaleOne_;
    SystemServices services_;
    std::unique_ptr<OrderProgram> program_;
    QWidget* window_ = nullptr;
    QImage screen_;  // the window's client area as the X server shows it
};

void OrderWindowScale2Test::initTestCase() {
    QCOMPARE(qEnvironmentVariable("QT_SCALE_FACTOR"), QStringLiteral("2"));
    scaleOne_ = PlacementsAtScaleOne();
    QVERIFY(!scaleOne_.isEmpty());

    QApplication::setCursorFlashTime(0);  // a text cursor that stays put on both pictures
    program_ = std::make_unique<OrderProgram>(FreeEdition(), services_.messageBoxes,
                                              services_.clock, services_.printer);
    program_->Start();
    window_ = &program_->Window();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QCOMPARE(window_->devicePixelRatioF(), qreal(kScale));
    QCoreApplication::processEvents();

    // Kept beside the test as order-window-scale2.png, the picture of the window at scale 2.
    screen_ = ScreenOf(*window_);
    QVERIFY(!screen_.isNull());
    screen_.save(QDir::current().filePath(QStringLiteral("order-window-scale2.png")));
}

void OrderWindowScale2Test::cleanupTestCase() {
    program_.reset();
}

QWidget& OrderWindowScale2Test::Control(const QString& name) {
    auto* control = window_->findChild<QWidget*>(name);
    if (!control) {
        QTest::qFail(qPrintable("no control named " + name), __FILE__, __LINE__);
        return *window_;
    }
    return *control;
}

void OrderWindowScale2Test::windowTakesTwiceItsSizeOnTheScreen() {
    // The X server's own account of the window, in its pixels.
    const QString shell = Run(QStringLiteral("xdotool"),
                              {"getwindowgeometry", "--shell", QString::number(window_->winId())});
    QHash<QString, int> native;
    for (const QString& line : shell.split('\n', Qt::SkipEmptyParts)) {
        native.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    }
    const QRect logical = window_->geometry();
    QCOMPARE(logical, scaleOne_.value("Order").rect);
    QCOMPARE(QRect(native["X"], native["Y"], native["WIDTH"], native["HEIGHT"]), Doubled(logical));
    QCOMPARE(QRect(native["X"], native["Y"], native["WIDTH"], native["HEIGHT"]),
             QRect(58, 48, 1122, 840));
}

void OrderWindowScale2Test::controlsKeepTheirPlacesOfScaleOne_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : scaleOne_.keys()) {
        if (name != QLatin1String("Order")) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    QCOMPARE(scaleOne_.size(), 1 + 46);
}

void OrderWindowScale2Test::controlsKeepTheirPlacesOfScaleOne() {
    QFETCH(QString, name);
    QCOMPARE(OnWindow(Control(name)), scaleOne_.value(name).rect);
}

void OrderWindowScale2Test::screenShowsEachControlAtTwiceItsPlace_data() {
    controlsKeepTheirPlacesOfScaleOne_data();
}

// Wherever a control is the front-most one and draws an opaque pixel, the screen shows at
// twice the place the pixels that the control draws of itself at scale 2. (Where a control
// draws nothing, such as beside a text box's bevelled corner, what lies behind shows; an
// antialiased edge drawn over nothing may round one step apart from the same edge drawn over
// the window.)
void OrderWindowScale2Test::screenShowsEachControlAtTwiceItsPlace() {
    QFETCH(QString, name);
    QWidget& control = Control(name);
    QImage drawn(control.size() * kScale, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(kScale);
    drawn.fill(Qt::transparent);
    QWidget::RenderFlags flags = QWidget::DrawChildren;
    if (control.autoFillBackground()) {
        flags |= QWidget::DrawWindowBackground;
    }
    control.render(&drawn, QPoint(), QRegion(), flags);

    QImage compared(drawn.size(), QImage::Format_Indexed8);
    compared.setColorCount(2);
    compared.fill(0);
    int comparedPixels = 0;
    const QRect place = OnWindow(control);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint logical = place.topLeft() + QPoint(x / kScale, y / kScale);
            if (window_->childAt(logical) == &control && qAlpha(drawn.pixel(x, y)) == 255) {
                compared.setPixel(x, y, 1);
                ++comparedPixels;
            }
        }
    }
    QVERIFY2(comparedPixels > 0, "the control shows nowhere in front");
    constexpr int kBlendRounding = 1;
    const QString differences =
        Differences(screen_, Doubled(place).topLeft(), drawn, compared, kBlendRounding);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void OrderWindowScale2Test::labelsStillFitTheirTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");  // empty: the label's own text
    for (const char* name : {"Label12", "Label11", "Label13", "Label9", "Label5", "Label6",
                             "Label8", "Label4", "Label10"}) {
        QTest::newRow(name) << name << QString();
    }
    // The amounts, empty at start, with the widest texts they show.
    QTest::newRow("Label1 price") << "Label1"
                                  << "$0.00";
    QTest::newRow("Label2 sales tax") << "Label2"
                                      << "    0.00";
    QTest::newRow("Label7 source code") << "Label7"
                                        << "    25.00";
    QTest::newRow("Label3 total") << "Label3"
                                  << "$25.00";
}

void OrderWindowScale2Test::labelsStillFitTheirTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    const auto* label = qobject_cast<const QLabel*>(&Control(name));
    QVERIFY(label);
    if (text.isEmpty()) {
        text = label->text();
        // The same line breaks as at scale 1: the text keeps its shape.
        QCOMPARE(WrappedLineCount(text, label->font(), label->width()),
                 scaleOne_.value(name).lines);
    } else {
        QCOMPARE(WrappedLineCount(text, label->font(), label->width()), 1);
    }
    const QRectF box = WrappedTextBox(*label, text);
    QVERIFY2(box.width() <= label->width() && box.height() <= label->height(),
             qPrintable(QStringLiteral("needs %1 x %2 in %3 x %4")
                            .arg(box.width())
                            .arg(box.height())
                            .arg(label->width())
                            .arg(label->height())));
}

void OrderWindowScale2Test::captionsAndStartingTextsStillFit_data() {
    QTest::addColumn<QString>("name");
    for (const QWidget* control : window_->findChildren<QWidget*>()) {
        if (qobject_cast<const QAbstractButton*>(control) ||
            qobject_cast<const QLineEdit*>(control) || qobject_cast<const QGroupBox*>(control)) {
            QTest::newRow(qPrintable(control->objectName())) << control->objectName();
        }
    }
}

// One line each: a button's caption within its bevel, an option's beside its indicator, a
// frame's title within its edge, a text box's starting text within its frame and margins.
void OrderWindowScale2Test::captionsAndStartingTextsStillFit() {
    QFETCH(QString, name);
    QWidget& control = Control(name);
    const QFontMetricsF metrics(control.font());
    qreal needed = 0;
    qreal room = 0;
    if (const auto* option = qobject_cast<const QRadioButton*>(&control)) {
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        room =
            option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option).width();
        needed = metrics.horizontalAdvance(QString(option->text()).remove('&'));
    } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        room = button->width() - 4;
        needed = metrics.horizontalAdvance(QString(button->text()).remove('&'));
    } else if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        room = box->width() - 8;
        needed = metrics.horizontalAdvance(box->text());
        QVERIFY2(
            metrics.height() <= box->height() - 4,
            qPrintable(
                QStringLiteral("text %1 high in %2").arg(metrics.height()).arg(box->height())));
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        room = frame->width() - 16;
        needed = metrics.horizontalAdvance(frame->title());
    }
    QVERIFY2(room > 0, "not a control with a caption");
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("needs %1 in %2").arg(needed).arg(room)));
}

void OrderWindowScale2Test::picturesArePlainlyPixelDoubled_data() {
    QTest::addColumn<QString>("picture");  // empty: the window's background
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("inServiceWindow");
    QTest::newRow("card marks Picture2") << "Picture2"
                                         << ":/zentrova/card-marks.bmp" << false;
    QTest::newRow("dollar-sign background") << ""
                                            << ":/zentrova/dollar-tile.bmp" << false;
    QTest::newRow("Palvarin logo Image1") << "Image1"
                                          << ":/zentrova/palvarin-logo.png" << true;
}

// Every pixel of the source becomes a block of 2 x 2 pixels of the same colour on the screen,
// without the blended edges of a smooth scaling, wherever no other control covers it.
void OrderWindowScale2Test::picturesArePlainlyPixelDoubled() {
    QFETCH(QString, picture);
    QFETCH(QString, resource);
    QFETCH(bool, inServiceWindow);
    const QImage source = Rgb(QImage(resource));
    QVERIFY(!source.isNull());
    const QImage doubled =
        source.scaled(source.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    QWidget* window = window_;
    QImage screen = screen_;
    if (inServiceWindow) {
        qobject_cast<QPushButton*>(&Control("Command1"))->click();  // "Credit Card Info!"
        window = program_->ServiceWindow().Window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        screen = ScreenOf(*window);
        window->close();
        QVERIFY(!screen.isNull());
    }
    QWidget* surface = window;
    QPoint origin;
    if (!picture.isEmpty()) {
        surface = window->findChild<QWidget*>(picture);
        QVERIFY(surface);
        origin = surface->mapTo(window, surface->contentsRect().topLeft());
    }
    QWidget* const uncoveredHit = surface == window ? nullptr : surface;

    QImage uncovered(doubled.size(), QImage::Format_Indexed8);
    uncovered.setColorCount(2);
    uncovered.fill(0);
    int shown = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (window->childAt(origin + QPoint(x, y)) == uncoveredHit) {
                ++shown;
                for (int d = 0; d < kScale * kScale; ++d) {
                    uncovered.setPixel(x * kScale + d % kScale, y * kScale + d / kScale, 1);
                }
            }
        }
    }
    QVERIFY(shown > 0);
    const QString differences = Differences(screen, origin * kScale, doubled, uncovered);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

QTEST_MAIN(OrderWindowScale2Test)
#include "OrderWindowScale2Test.moc"

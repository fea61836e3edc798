// The classic style fills in the Windows style's 3-D edges and keeps its option marks once drawn.
// Every control it draws must look, pixel for pixel and in every state, as Qt's Windows style
// draws it.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/controls/ClassicPalette.h"
#include "ui/controls/ClassicStyle.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/WindowFonts.h"

using namespace zentrova::ui;

using MakeControl = std::function<QWidget*(QWidget* parent)>;
using SetState = std::function<void(QWidget* control)>;
// Qt Test carries column values as QVariant, so both function types must be known to the meta-type
// system before addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(MakeControl)
Q_DECLARE_METATYPE(SetState)

namespace {

// Counts unequal pixels, each comparison adding 0 or 1. The loops follow the size of a alone, so
// the caller must first make sure that b has the same size.
int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differing;
}

}  // namespace

// Compares pictures of the same control under two styles. Each data row supplies a maker, a size
// and a state change, and the test applies them afresh for every picture, so nothing carries over
// from one drawing to the next except what a style itself keeps.
class ClassicStyleLookTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void controlLooksAsTheWindowsStyleDrawsIt_data();
    void controlLooksAsTheWindowsStyleDrawsIt();

  private:
    // Held here because QWidget::setStyle() does not take ownership. The styles have to outlive
    // every window drawn with them.
    std::unique_ptr<QStyle> windows_;
    std::unique_ptr<QStyle> classic_;
};

void ClassicStyleLookTest::initTestCase() {
    windows_.reset(QStyleFactory::create(QStringLiteral("Windows")));
    classic_.reset(ClassicStyle::Create());
    // The factory returns null for a style it does not have. A failure here keeps the rows from
    // running with a null style.
    QVERIFY(windows_ && classic_);
}

void ClassicStyleLookTest::controlLooksAsTheWindowsStyleDrawsIt_data() {
    QTest::addColumn<MakeControl>("make");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<SetState>("state");
    // The makers refer to this font and run after this function has returned, so the font must
    // outlive the call.
    const QFont& font = WindowFonts::Standard().regular;
    const MakeControl textBox = [&font](QWidget* parent) -> QWidget* {
        return new TextBox(QStringLiteral("First Name"), font, parent);
    };
    const MakeControl option = [&font](QWidget* parent) -> QWidget* {
        auto* button = new OptionButton(QStringLiteral("MasterCard"), parent);
        button->setFont(font);
        return button;
    };
    const MakeControl groupBox = [&font](QWidget* parent) -> QWidget* {
        auto* box = new QGroupBox(QStringLiteral("Delivery As:"), parent);
        box->setFont(font);
        return box;
    };
    const MakeControl sunkenPicture = [](QWidget* parent) -> QWidget* {
        return new PictureBox(PictureBox::Border::Sunken3D, QAccessible::Pane, parent);
    };
    const SetState asMade = [](QWidget*) {};
    const SetState disabled = [](QWidget* control) { control->setEnabled(false); };
    const SetState focused = [](QWidget* control) { control->setFocus(Qt::TabFocusReason); };
    // The cast is unchecked, so this state and those built on it belong only in rows that make an
    // option button.
    const SetState selected = [](QWidget* control) {
        static_cast<OptionButton*>(control)->setChecked(true);
    };
    const SetState pressed = [](QWidget* control) {
        static_cast<OptionButton*>(control)->setDown(true);
    };
    // Captures by value, since the row calls this after the local functions it combines are gone.
    const SetState selectedAndPressed = [=](QWidget* control) {
        selected(control);
        pressed(control);
    };
    const SetState selectedDisabled = [=](QWidget* control) {
        selected(control);
        disabled(control);
    };
    const SetState selectedFocused = [=](QWidget* control) {
        selected(control);
        focused(control);
    };
    QTest::newRow("text box") << textBox << QSize(227, 19) << asMade;
    // At 4 x 4 pixels there is hardly room for more than the edges, which tests how they meet.
    QTest::newRow("text box, small") << textBox << QSize(4, 4) << asMade;
    QTest::newRow("text box, disabled") << textBox << QSize(227, 19) << disabled;
    QTest::newRow("text box, focused") << textBox << QSize(227, 19) << focused;
    QTest::newRow("option") << option << QSize(81, 17) << asMade;
    QTest::newRow("option, selected") << option << QSize(81, 17) << selected;
    QTest::newRow("option, pressed") << option << QSize(81, 17) << pressed;
    QTest::newRow("option, selected and pressed") << option << QSize(81, 17) << selectedAndPressed;
    QTest::newRow("option, disabled") << option << QSize(81, 17) << disabled;
    QTest::newRow("option, selected, disabled") << option << QSize(81, 17) << selectedDisabled;
    QTest::newRow("option, selected, focused") << option << QSize(81, 17) << selectedFocused;
    // Taller than the other option rows, 25 pixels against 17, so the placing of the mark in a
    // higher control is compared as well.
    QTest::newRow("option, tall") << option << QSize(137, 25) << selected;
    QTest::newRow("group box") << groupBox << QSize(153, 65) << asMade;
    QTest::newRow("group box, disabled") << groupBox << QSize(153, 65) << disabled;
    QTest::newRow("sunken picture box") << sunkenPicture << QSize(289, 52) << asMade;
    QTest::newRow("sunken picture box, disabled") << sunkenPicture << QSize(289, 52) << disabled;
}

void ClassicStyleLookTest::controlLooksAsTheWindowsStyleDrawsIt() {
    QFETCH(MakeControl, make);
    QFETCH(QSize, size);
    QFETCH(SetState, state);

    QImage pictures[2];
    // The Windows style must come first, as its picture is what the others are measured against.
    // Each row thus draws three pictures and makes two comparisons.
    for (QStyle* style : {windows_.get(), static_cast<QStyle*>(classic_.get())}) {
        // Twice with the classic style: the second time the option marks come from its cache.
        for (int time = 0; time < (style == windows_.get() ? 1 : 2); ++time) {
            QWidget window;
            window.setPalette(classic::Palette());
            window.setAutoFillBackground(true);
            // Leaves 8 pixels around the control on every side: a 227 x 19 text box sits at (8, 8)
            // in a window of 243 x 35.
            window.resize(size + QSize(16, 16));
            QWidget* control = make(&window);
            // A style set on a parent does not pass to its children, so every descendant gets it
            // directly, including any that the control created for itself.
            for (QWidget* widget : window.findChildren<QWidget*>()) {
                widget->setStyle(style);
            }
            window.setStyle(style);
            control->setGeometry(QRect(QPoint(8, 8), size));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Applied once the window is exposed, so that a request for focus reaches a control
            // already on the screen.
            state(control);
            // One common format without transparency, so equal pixel values mean equal colours.
            const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (style == windows_.get()) {
                pictures[0] = picture;
            } else {
                pictures[1] = picture;
                // The size check returns from the test on failure, so the pixel count never reads
                // outside the second picture.
                QCOMPARE(pictures[1].size(), pictures[0].size());
                QCOMPARE(DifferingPixels(pictures[0], pictures[1]), 0);
            }
        }
    }
}

// Creates the QApplication that widgets need before any of them is constructed.
QTEST_MAIN(ClassicStyleLookTest)
#include "ClassicStyleLookTest.moc"

// The flat command buttons (PrintReorder, Cancel) are drawn in code. They must look, pixel for
// pixel and in every state, as Qt's style sheet engine draws the look they were designed with.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include "ui/controls/ClassicPalette.h"
#include "ui/controls/CommandButton.h"
#include "ui/controls/WindowFonts.h"

using zentrova::ui::CommandButton;
using zentrova::ui::WindowFonts;

namespace {

// The look as a style sheet says it.
const QString kFlatLook = QStringLiteral(
    "QPushButton { background-color: #ffffff; color: #000000; border: 1px solid #000000; }"
    "QPushButton:default { border: 2px solid #000000; }"
    "QPushButton:pressed { background-color: #c0c0c0; }");

}  // namespace

// A QPushButton carrying the style sheet and a CommandButton stand in one window, take the same
// settings and are grabbed in turn; the two pictures must then agree pixel by pixel.
class CommandButtonLookTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void flatButtonLooksAsItsStyleSheetWould_data();
    void flatButtonLooksAsItsStyleSheetWould();
};

void CommandButtonLookTest::initTestCase() {
    // Set before the buttons are made, so that both are drawn over the same base style whatever
    // the desktop's default is.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
}

void CommandButtonLookTest::flatButtonLooksAsItsStyleSheetWould_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    // Each caption and default state gives four enabled rows and one disabled row: 2 x 2 x (4 + 1)
    // = 20 rows.
    for (const QString& caption : {QStringLiteral("&Print"), QStringLiteral("&Close")}) {
        for (const bool isDefault : {false, true}) {
            for (const bool focused : {false, true}) {
                for (const bool pressed : {false, true}) {
                    QTest::addRow("%s%s%s%s", qPrintable(caption), isDefault ? " default" : "",
                                  focused ? " focused" : "", pressed ? " pressed" : "")
                        << caption << isDefault << focused << pressed << true;
                }
            }
            // A disabled button cannot take the keyboard focus, so the focused column stays false
            // here; with true the wait for hasFocus would run out.
            QTest::addRow("%s%s disabled", qPrintable(caption), isDefault ? " default" : "")
                << caption << isDefault << false << false << false;
        }
    }
}

void CommandButtonLookTest::flatButtonLooksAsItsStyleSheetWould() {
    QFETCH(QString, caption);
    QFETCH(bool, isDefault);
    QFETCH(bool, focused);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);

    QWidget window;
    window.setPalette(zentrova::ui::classic::Palette());
    window.resize(200, 60);
    QPushButton styled(caption, &window);
    CommandButton drawn(caption, &window);
    styled.setStyleSheet(kFlatLook);
    QImage pictures[2];
    int index = 0;
    for (QPushButton* button :
         {static_cast<QPushButton*>(&styled), static_cast<QPushButton*>(&drawn)}) {
        // Index 0 and 1 give left edges of 4 and 104, so the buttons, 56 pixels wide, do not
        // overlap.
        button->setGeometry(4 + 100 * index, 4, 56, 25);  // PrintReorder's size
        button->setFont(WindowFonts::Standard().regular);
        button->setAutoDefault(true);
        button->setFlat(true);
        button->setDefault(isDefault);
        button->setEnabled(enabled);
        ++index;
    }
    window.show();
    // A widget reports hasFocus only while its window is active, so the focused rows depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    index = 0;
    // Only one widget can have the focus at a time, so each button is focused, pressed and grabbed
    // before the other has its turn.
    for (QPushButton* button :
         {static_cast<QPushButton*>(&styled), static_cast<QPushButton*>(&drawn)}) {
        if (focused) {
            button->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(button->hasFocus());
        } else {
            window.setFocus();
            QVERIFY(!button->hasFocus());
        }
        // Leaving the focus takes an auto-default button's default state with it (QPushButton).
        button->setDefault(isDefault);
        button->setDown(pressed);
        // Both pictures get the same format, without alpha, so that pixel() compares plain
        // colours.
        pictures[index++] = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        button->setDown(false);
    }
    // The loops run over the first picture's size and read the second at the same points, so the
    // sizes have to agree first.
    QCOMPARE(pictures[1].size(), pictures[0].size());
    int differing = 0;
    for (int y = 0; y < pictures[0].height(); ++y) {
        for (int x = 0; x < pictures[0].width(); ++x) {
            // A differing pixel adds 1, so a failure reports how many pixels differ.
            differing += pictures[0].pixel(x, y) != pictures[1].pixel(x, y);
        }
    }
    QCOMPARE(differing, 0);
}

QTEST_MAIN(CommandButtonLookTest)
#include "CommandButtonLookTest.moc"

// Keys typed faster than the questions of the copies show: the order window with the real message
// boxes, the keys handed to Qt as the window system hands them over (QWindowSystemInterface, with
// its shortcuts and its modal blocking), all of them before the first question shows.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <vector>

#include "platform/QtMessageBoxService.h"
#include "tests/support/Editions.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/WindowDriving.h"
#include "ui/controls/WindowFonts.h"
#include "ui/order/OrderWindow.h"

using zentrova::platform::QtMessageBoxService;
using zentrova::testing::Find;
using zentrova::ui::OrderWindow;
namespace texts = zentrova::testing::texts;

namespace {

struct TypedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

using TypedKeys = std::vector<TypedKey>;

TypedKey Plain(Qt::Key key, const char* text) {
    return {key, Qt::NoModifier, QString::fromLatin1(text)};
}

const TypedKey kTab = Plain(Qt::Key_Tab, "\t");
const TypedKey kReturn = Plain(Qt::Key_Return, "\r");
const TypedKey kEscape = Plain(Qt::Key_Escape, "\x1b");
const TypedKey kY = Plain(Qt::Key_Y, "y");
const TypedKey kN = Plain(Qt::Key_N, "n");

// Pressed and let go through the window system's path, nothing run in between: as fast as keys
// come from a tool, faster than a box can show.
void TypeAhead(QWindow& window, const TypedKeys& keys) {
    for (const TypedKey& typed : keys) {
        qt_handleKeyEvent(&window, QEvent::KeyPress, typed.key, typed.modifiers, typed.text);
        qt_handleKeyEvent(&window, QEvent::KeyRelease, typed.key, typed.modifiers, typed.text);
    }
}

// A box that the keys typed ahead left open once they were handed over: its title is noted and
// it is answered No (OK for a notice), so that the test goes on.
class BoxesLeftOpen final : public QObject {
  public:
    BoxesLeftOpen() { QCoreApplication::instance()->installEventFilter(this); }
    ~BoxesLeftOpen() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList titles;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show) {
            // Queued behind the hand-over of the keys, which the box queued before it showed.
            QMetaObject::invokeMethod(
                box,
                [this, shown = QPointer<QMessageBox>(box)] {
                    if (shown.isNull() || !shown->isVisible()) {
                        return;
                    }
                    titles << shown->windowTitle();
                    QAbstractButton* button = shown->button(QMessageBox::No);
                    (button != nullptr ? button : shown->button(QMessageBox::Ok))->click();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

QStringList TextBoxTexts(QWidget& window) {
    QStringList shown;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        shown << box->objectName() + QLatin1Char('=') + box->text();
    }
    return shown;
}

}  // namespace

Q_DECLARE_METATYPE(TypedKeys)

class KeysTypedAheadTest : public QObject {
    Q_OBJECT
  private slots:
    void keysTypedAheadAnswerTheQuestionsAndNeverReachTheWindow_data();
    void keysTypedAheadAnswerTheQuestionsAndNeverReachTheWindow();
};

void KeysTypedAheadTest::keysTypedAheadAnswerTheQuestionsAndNeverReachTheWindow_data() {
    QTest::addColumn<TypedKeys>("keys");  // after "3" in the number of copies
    QTest::addColumn<QString>("total");   // three copies at $19.95 ($59.85), tax 6.25%
    QTest::addColumn<QStringList>("leftOpen");

    const QStringList none;
    // 59.85 + 3.74 tax + 7.50 source code.
    QTest::newRow("Enter, Enter: the default Yes to both")
        << TypedKeys{kTab, kReturn, kReturn} << "$71.09" << none;
    QTest::newRow("Y, Y") << TypedKeys{kTab, kY, kY} << "$71.09" << none;
    QTest::newRow("N, N") << TypedKeys{kTab, kN, kN} << "$59.85" << none;
    QTest::newRow("Y, N") << TypedKeys{kTab, kY, kN} << "$63.59" << none;  // 59.85 + 3.74
    QTest::newRow("N, Y") << TypedKeys{kTab, kN, kY} << "$67.35" << none;  // 59.85 + 7.50
    // What no box takes is dropped: an Enter on the window would press Print.
    QTest::newRow("four Enters: the last two dropped")
        << TypedKeys{kTab, kReturn, kReturn, kReturn, kReturn} << "$71.09" << none;
    QTest::newRow("letters after the answers: dropped, not typed into the next box")
        << TypedKeys{kTab, kY, kY, Plain(Qt::Key_A, "a"), Plain(Qt::Key_B, "b")} << "$71.09"
        << none;
    // Print's access key, a shortcut of the window: not taken while the questions are pending.
    QTest::newRow("Alt+P, then Enter, Enter")
        << TypedKeys{kTab, {Qt::Key_P, Qt::AltModifier, QStringLiteral("p")}, kReturn, kReturn}
        << "$71.09" << none;
    // The keys go to the box: Tab there moves to No, Esc does not answer a question.
    QTest::newRow("Tab, Enter in the first box: No; Enter: Yes")
        << TypedKeys{kTab, kTab, kReturn, kReturn} << "$67.35" << none;
    QTest::newRow("Esc, Y, N: Esc refused") << TypedKeys{kTab, kEscape, kY, kN} << "$63.59" << none;
    // The second question waits, then BoxesLeftOpen answers it No: 59.85 + 3.74.
    QTest::newRow("one answer only: the second question waits")
        << TypedKeys{kTab, kY} << "$63.59" << QStringList{texts::kSourceCodeTitle};
}

void KeysTypedAheadTest::keysTypedAheadAnswerTheQuestionsAndNeverReachTheWindow() {
    QFETCH(TypedKeys, keys);
    QFETCH(QString, total);
    QFETCH(QStringList, leftOpen);
    QtMessageBoxService boxes;
    OrderWindow window(zentrova::testing::PricedEdition(), boxes,
                       zentrova::ui::WindowFonts::Standard());
    QSignalSpy printed(&window, &OrderWindow::printRequested);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Find(window, "Text1")->setFocus(Qt::OtherFocusReason);
    zentrova::testing::Type(QStringLiteral("3"));
    const QStringList textsBefore = TextBoxTexts(window);

    BoxesLeftOpen boxesLeftOpen;
    TypeAhead(*window.windowHandle(), keys);
    QCOMPARE(printed.count(), 0);
    QCoreApplication::processEvents();  // the questions, answered by the keys typed

    QCOMPARE(printed.count(), 0);
    QCOMPARE(boxesLeftOpen.titles, leftOpen);
    QCOMPARE(Find<QLabel>(window, "Label3")->text(), total);
    QCOMPARE(TextBoxTexts(window), textsBefore);
    // Once the questions are over, keys reach the window again: Enter presses Print.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    TypeAhead(*window.windowHandle(), {kReturn});
    QCoreApplication::processEvents();
    QCOMPARE(printed.count(), 1);
}

QTEST_MAIN(KeysTypedAheadTest)
#include "KeysTypedAheadTest.moc"

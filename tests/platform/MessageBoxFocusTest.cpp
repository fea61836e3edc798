// A message box gives the keyboard back to the window under it while the box is still on the
// screen, so that a window manager finds the keyboard there when the box goes and has no cause to
// hand it to another program's window. Read on an X connection of the test's own, in the order
// the server sent the events; no window manager runs.
#include <xcb/xcb.h>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/QtMessageBoxService.h"
#include "tests/support/OwnXConnection.h"

using zentrova::platform::MessageBoxKind;
using zentrova::platform::QtMessageBoxService;

namespace {

using Reply = std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)>;

// What the server reports to the test: focus changes of one window, mapping of another.
class EventWatcher {
  public:
    bool Connected() const { return x_.Connected(); }

    void Watch(xcb_window_t window, std::uint32_t mask) {
        xcb_change_window_attributes(x_.get(), window, XCB_CW_EVENT_MASK, &mask);
        Focus();  // a round trip: the server has the selection before anything else happens
    }

    xcb_window_t Focus() const {
        const Reply reply(
            xcb_get_input_focus_reply(x_.get(), xcb_get_input_focus(x_.get()), nullptr),
            &std::free);
        return reply ? reply->focus : XCB_NONE;
    }

    // Every event so far, as "focus in" or "unmapped" with its window, in the server's order.
    struct Seen {
        std::uint8_t type;
        xcb_window_t window;
    };
    std::vector<Seen> Events() {
        Focus();  // everything the program asked for before now has been reported
        std::vector<Seen> seen;
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_FOCUS_IN) {
                seen.push_back({type, reinterpret_cast<xcb_focus_in_event_t*>(event)->event});
            } else if (type == XCB_UNMAP_NOTIFY) {
                seen.push_back({type, reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window});
            }
            std::free(event);
        }
        return seen;
    }

  private:
    zentrova::testing::OwnXConnection x_;
};

}  // namespace

class MessageBoxFocusTest : public QObject {
    Q_OBJECT
  private slots:
    void keyboardIsBackBeforeTheBoxGoes_data();
    void keyboardIsBackBeforeTheBoxGoes();
};

void MessageBoxFocusTest::keyboardIsBackBeforeTheBoxGoes_data() {
    QTest::addColumn<MessageBoxKind>("kind");
    QTest::newRow("a question, answered Yes by Enter") << MessageBoxKind::YesNoQuestion;
    QTest::newRow("a notice, closed by Enter") << MessageBoxKind::OkExclamation;
}

void MessageBoxFocusTest::keyboardIsBackBeforeTheBoxGoes() {
    QFETCH(MessageBoxKind, kind);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EventWatcher x;
    QVERIFY(x.Connected());

    QWidget window;
    window.setGeometry(40, 40, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    const auto windowId = static_cast<xcb_window_t>(window.winId());
    QTRY_COMPARE(x.Focus(), windowId);

    xcb_window_t boxId = XCB_NONE;
    bool answered = false;
    QTimer::singleShot(0, this, [&] {
        QWidget* box = nullptr;
        QTRY_VERIFY((box = QApplication::activeModalWidget()) != nullptr && box->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(box));
        boxId = static_cast<xcb_window_t>(box->winId());
        x.Watch(windowId, XCB_EVENT_MASK_FOCUS_CHANGE);
        x.Watch(boxId, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        box->activateWindow();  // as a window manager gives a new window the keyboard
        QTRY_COMPARE(x.Focus(), boxId);
        QTest::keyClick(box, Qt::Key_Return);
        answered = true;
    });
    QtMessageBoxService().Show(&window, QStringLiteral("Text"), QStringLiteral("Title"), kind);
    QVERIFY(answered);

    const std::vector<EventWatcher::Seen> seen = x.Events();
    const auto first = [&](std::uint8_t type, xcb_window_t window) {
        return std::find_if(seen.begin(), seen.end(), [&](const EventWatcher::Seen& event) {
            return event.type == type && event.window == window;
        });
    };
    const auto focusBack = first(XCB_FOCUS_IN, windowId);
    const auto boxGone = first(XCB_UNMAP_NOTIFY, boxId);
    QVERIFY2(boxGone != seen.end(), "the box never left the screen");
    QVERIFY2(focusBack != seen.end(), "the keyboard never came back to the window");
    QVERIFY2(focusBack < boxGone, "the keyboard came back only after the box had gone");
    QCOMPARE(x.Focus(), windowId);
}

QTEST_MAIN(MessageBoxFocusTest)
#include "MessageBoxFocusTest.moc"

// The hints a fixed tool window leaves on its X11 window for the window manager, read back from
// the X server on a connection of the test's own: the state that keeps it off the task bar, the
// Motif decorations and functions. No window manager runs, so nothing but the program wrote
// them. (tests/desktop reads the same from the real program under real managers.)
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/FixedToolWindow.h"
#include "tests/support/OwnXConnection.h"

using zentrova::platform::TitleBar;

namespace {

// One X connection of the test's own, to read what the program wrote.
class PropertyReader {
  public:
    xcb_atom_t Atom(const char* name) const {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(x_.get(), xcb_intern_atom(x_.get(), 0, std::strlen(name), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::vector<std::uint32_t> Values(xcb_window_t window, const char* property) const {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(x_.get(),
                                   xcb_get_property(x_.get(), 0, window, Atom(property),
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                                   nullptr),
            &std::free);
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + xcb_get_property_value_length(reply.get()) / 4};
    }

    bool Connected() const { return x_.Connected(); }

  private:
    zentrova::testing::OwnXConnection x_;
};

bool Holds(const std::vector<std::uint32_t>& values, std::uint32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

class WindowManagerHintsTest : public QObject {
    Q_OBJECT
  private slots:
    void fixedToolWindowAsksForNoTaskBarButton_data();
    void fixedToolWindowAsksForNoTaskBarButton();
};

void WindowManagerHintsTest::fixedToolWindowAsksForNoTaskBarButton_data() {
    QTest::addColumn<TitleBar>("titleBar");
    // The Motif functions: 4 moves, 32 closes. Decorations: 2 a border, 8 a title.
    QTest::addColumn<std::uint32_t>("functions");
    QTest::newRow("caption only, as the order window") << TitleBar::CaptionOnly << 4U;
    QTest::newRow("caption and close box, as the service window")
        << TitleBar::CaptionAndClose << 4U + 32U;
}

void WindowManagerHintsTest::fixedToolWindowAsksForNoTaskBarButton() {
    QFETCH(TitleBar, titleBar);
    QFETCH(std::uint32_t, functions);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const PropertyReader x;
    QVERIFY(x.Connected());

    QWidget window;
    zentrova::platform::MakeFixedToolWindow(window, QRect(29, 24, 561, 420), titleBar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto id = static_cast<xcb_window_t>(window.winId());

    QTRY_VERIFY(Holds(x.Values(id, "_NET_WM_STATE"), x.Atom("_NET_WM_STATE_SKIP_TASKBAR")));
    const std::vector<std::uint32_t> motif = x.Values(id, "_MOTIF_WM_HINTS");
    QCOMPARE(motif.size(), size_t(5));
    QCOMPARE(motif[0], 1U | 2U);  // functions and decorations given
    QCOMPARE(motif[1], functions);
    QCOMPARE(motif[2], 2U | 8U);
}

QTEST_MAIN(WindowManagerHintsTest)
#include "WindowManagerHintsTest.moc"

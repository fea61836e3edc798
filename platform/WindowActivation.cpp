#include "platform/WindowActivation.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/X11Connection.h"

namespace zentrova::platform {
namespace {

// The window that has the X input focus, as the server says now. Qt learns of a change only a
// moment later, and a window that has just lost the keyboard still counts as active there.
std::optional<xcb_window_t> X11InputFocus() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus;
}

bool IsX11WindowOf(const QWidget& widget, xcb_window_t window) {
    const QWindow* handle = widget.windowHandle();
    return handle != nullptr && static_cast<xcb_window_t>(handle->winId()) == window;
}

}  // namespace

bool HasKeyboard(const QWidget& window) {
    if (const std::optional<xcb_window_t> focus = X11InputFocus()) {
        return IsX11WindowOf(*window.window(), *focus);
    }
    return window.isActiveWindow();
}

bool ProgramHasKeyboard() {
    if (const std::optional<xcb_window_t> focus = X11InputFocus()) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [&](const QWidget* window) {
            return window->isVisible() && IsX11WindowOf(*window, *focus);
        });
    }
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void ReturnFocusTo(QWidget& window, bool programHadKeyboard) {
    QWidget& topLevel = *window.window();
    if (!programHadKeyboard || !topLevel.isVisible()) {
        return;  // never take the keyboard from another program
    }
    topLevel.activateWindow();
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;  // elsewhere the request above is all there is
    }
    // The current time, not the time of the last event the program saw: the focus change that
    // the window manager made meanwhile would make an older request void.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(topLevel.winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

}  // namespace zentrova::platform

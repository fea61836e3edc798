/*
 * Finds out from the X server which window has the keyboard or is active, and moves focus or
 * activation by sending it requests. Each query waits for the server's reply. Without an X11
 * connection the keyboard checks and ReturnFocusTo rely on Qt alone, while the other functions
 * return a fixed answer or do nothing. ReturnFocusTo does not ask whether the program had the
 * keyboard: its caller must find out beforehand and pass it in.
 */
#include "platform/WindowActivation.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    // No reply means that the request failed; the callers then ask Qt, as they do without X11.
    if (reply == nullptr) {
        return std::nullopt;
    }
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    // A failed request gives XCB_ATOM_NONE; the null reply may still go to free.
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    // The root of the first screen in the server's list.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

bool IsX11WindowOf(const QWidget& widget, xcb_window_t window) {
    const QWindow* handle = widget.windowHandle();
    // The handle is tested first, since a widget not yet shown may have none; such a widget
    // matches no window.
    return handle != nullptr && static_cast<xcb_window_t>(handle->winId()) == window;
}

}  // namespace

bool HasKeyboard(const QWidget& window) {
    // The server's answer is final even when it names no window of the program: a focus of 0
    // (none) fails the comparison, and Qt is asked only when there was no answer.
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

// False also when the manager's answer cannot be had, so true means that the property was read and
// names no window or one of the program's.
bool NoOtherProgramIsActive() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return false;
    }
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, RootOf(connection), Atom(connection, "_NET_ACTIVE_WINDOW"),
                         XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    if (reply == nullptr) {
        return false;
    }
    std::optional<xcb_window_t> active;
    // A property that is not set comes back with type none and length 0, so active stays empty;
    // the length is in bytes, 4 for one window.
    if (reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 4) {
        active = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    if (!active) {
        return false;  // no manager that says
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    return *active == XCB_WINDOW_NONE ||
           std::any_of(windows.begin(), windows.end(),
                       [&](const QWidget* window) { return IsX11WindowOf(*window, *active); });
}

bool IsViewable(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const QWindow* handle = window.window()->windowHandle();
    if (connection == nullptr || handle == nullptr) {
        return true;
    }
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection,
        xcb_get_window_attributes(connection, static_cast<xcb_window_t>(handle->winId())), nullptr);
    // Viewable needs every ancestor mapped too: a window mapped inside an unmapped frame gives
    // false. A failed query gives true, the same answer as without X11.
    const bool viewable = reply == nullptr || reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

void AskManagerToActivate(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const QWindow* handle = window.window()->windowHandle();
    if (connection == nullptr || handle == nullptr) {
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(handle->winId());
    message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;  // as a pager asks: a manager grants it without a user's time
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root with these masks, the message reaches the window manager, which listens for
    // them there; the window to activate is named in the message itself.
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace zentrova::platform

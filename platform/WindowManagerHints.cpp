#include "platform/WindowManagerHints.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/X11Connection.h"

namespace zentrova::platform {
namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kMotifFunctionsGiven = 1U << 0;
constexpr std::uint32_t kMotifDecorationsGiven = 1U << 1;
constexpr std::uint32_t kMotifMove = 1U << 2;
constexpr std::uint32_t kMotifClose = 1U << 5;
constexpr std::uint32_t kMotifBorder = 1U << 1;
constexpr std::uint32_t kMotifTitle = 1U << 3;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

class X11Window {
  public:
    X11Window(xcb_connection_t* connection, xcb_window_t window)
        : connection_(connection), window_(window) {}

    xcb_atom_t Atom(std::string_view name) const {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The value of a 32-bit property (atoms, windows) of this or another window.
    std::vector<std::uint32_t> Values(xcb_atom_t property, xcb_atom_t type,
                                      xcb_window_t of = XCB_WINDOW_NONE) const {
        const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, of == XCB_WINDOW_NONE ? window_ : of, property, type,
                             0, 1024),
            nullptr));
        if (!reply || reply->format != 32 || reply->type != type) {
            return {};
        }
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + xcb_get_property_value_length(reply.get()) / 4};
    }

    // What the running window manager calls itself (EWMH), or nothing without one.
    std::string ManagerName() const {
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window_), nullptr));
        if (!tree) {
            return {};
        }
        const std::vector<std::uint32_t> check =
            Values(Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, tree->root);
        if (check.empty()) {
            return {};
        }
        const ReplyPointer<xcb_get_property_reply_t> name(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, check.front(), Atom("_NET_WM_NAME"),
                             Atom("UTF8_STRING"), 0, 256),
            nullptr));
        if (!name || name->format != 8) {
            return {};
        }
        return {static_cast<const char*>(xcb_get_property_value(name.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(name.get()))};
    }

    // Asks the manager to add or remove a state of the mapped window (EWMH _NET_WM_STATE).
    void ChangeState(bool add, xcb_atom_t state) {
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window_), nullptr));
        if (!tree) {
            return;
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = Atom("_NET_WM_STATE");
        message.data.data32[0] = add ? 1 : 0;
        message.data.data32[1] = state;
        message.data.data32[3] = 1;  // from an application
        xcb_send_event(connection_, 0, tree->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }

    void Replace(xcb_atom_t property, xcb_atom_t type, const std::vector<std::uint32_t>& values) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, property, type, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
    }

    void Flush() { xcb_flush(connection_); }

  private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
};

// GNOME Shell and Mutter have no task bar, and their window switcher and overview leave out
// every window that skips the task bar: there the state would hide nothing but the way back to
// a covered window. Mutter skips the task bar by itself for a utility window.
bool SwitcherSkipsWindowsWithoutButton(const std::string& manager) {
    return manager == "GNOME Shell" || manager == "Mutter";
}

// Marco (MATE) and Muffin (Cinnamon), like Mutter, keep a utility window out of the task bar
// and pager whatever it asks, also while it is minimised, when it then could not be got back.
bool KeepsUtilityWindowsOffTaskBar(const std::string& manager) {
    return manager == "Metacity (Marco)" || manager == "Mutter (Muffin)";
}

// The window types in order of preference: a manager takes the first one it knows. A fixed
// tool window is a utility window, but a normal one where the switcher would leave it out or
// where the manager would never give it a task-bar button.
// Openbox offers minimise and maximise to every utility window and dialog whatever the Motif
// functions say, and a minimised window without a task-bar button would be lost; a toolbar it
// frames the same way, without those two. KWin ignores the Motif functions and offers minimise
// to every dialog; to a utility window that stands over another window of the program it
// offers moving and closing only.
std::vector<std::string_view> WindowTypes(TitleBar titleBar, const std::string& manager) {
    std::vector<std::string_view> types;
    if (manager == "Openbox") {
        types.push_back("_NET_WM_WINDOW_TYPE_TOOLBAR");
    }
    if (titleBar == TitleBar::Dialog) {
        if (manager == "KWin") {
            types.push_back("_NET_WM_WINDOW_TYPE_UTILITY");
        }
        types.push_back("_NET_WM_WINDOW_TYPE_DIALOG");
    } else {
        if (!SwitcherSkipsWindowsWithoutButton(manager) &&
            !KeepsUtilityWindowsOffTaskBar(manager)) {
            types.push_back("_NET_WM_WINDOW_TYPE_UTILITY");
        }
        types.push_back("_NET_WM_WINDOW_TYPE_NORMAL");
    }
    return types;
}

bool SkipsTaskBar(bool taskBarButton, const std::string& manager) {
    return !taskBarButton && !SwitcherSkipsWindowsWithoutButton(manager);
}

// The widget's X11 window, where there is an X connection.
std::optional<X11Window> X11WindowOf(QWidget& widget) {
    xcb_connection_t* connection = X11Connection();
    QWindow* handle = widget.windowHandle();
    if (connection == nullptr || handle == nullptr) {
        return std::nullopt;
    }
    return X11Window(connection, static_cast<xcb_window_t>(handle->winId()));
}

// Writes the hints on the unmapped window; whether it skips the task bar after all.
bool WriteHints(QWidget& widget, TitleBar titleBar, bool taskBarButton) {
    std::optional<X11Window> found = X11WindowOf(widget);
    if (!found) {
        return false;
    }
    X11Window& window = *found;
    const std::string manager = window.ManagerName();

    // Decorations: the frame and the caption; no system menu, minimise or maximise box.
    // Functions: moving, and closing where the title bar has a close box.
    const std::uint32_t functions =
        titleBar == TitleBar::CaptionOnly ? kMotifMove : kMotifMove | kMotifClose;
    const xcb_atom_t motif = window.Atom("_MOTIF_WM_HINTS");
    window.Replace(motif, motif,
                   {kMotifFunctionsGiven | kMotifDecorationsGiven, functions,
                    kMotifBorder | kMotifTitle, 0, 0});

    std::vector<std::uint32_t> types;
    for (std::string_view type : WindowTypes(titleBar, manager)) {
        types.push_back(window.Atom(type));
    }
    window.Replace(window.Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, types);

    // A client asks for a state by writing it on its window before mapping it; Qt keeps the
    // states it does not set itself when it adds its own at the show. The states the window is
    // never kept in go: a manager that leaves them on a window it has let go (awesome) would
    // take them as asked when the window is shown again.
    const xcb_atom_t state = window.Atom("_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = window.Atom("_NET_WM_STATE_SKIP_TASKBAR");
    std::vector<std::uint32_t> states = window.Values(state, XCB_ATOM_ATOM);
    for (const char* never : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_MAXIMIZED_VERT",
                              "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"}) {
        std::erase(states, window.Atom(never));
    }
    const bool skips = SkipsTaskBar(taskBarButton, manager);
    if (skips) {
        states.push_back(skipTaskBar);
    }
    window.Replace(state, XCB_ATOM_ATOM, states);
    window.Flush();
    return skips;
}

// Some managers minimise a window on a key of their own (Fluxbox's Alt+F9) or at another
// program's request whatever its hints say. A minimised window gets a task-bar button for as
// long as it stays minimised, so that it can be brought back.
void ShowTaskBarButtonWhileMinimised(QWidget& widget) {
    if (std::optional<X11Window> window = X11WindowOf(widget)) {
        window->ChangeState(!widget.isMinimized(), window->Atom("_NET_WM_STATE_SKIP_TASKBAR"));
        window->Flush();
    }
}

// Writes the hints whenever the window is about to be shown: Qt sends the show event before
// it maps the window. The window system's own show event, when a minimised window comes back,
// finds it still managed and is left alone: xfwm4 takes a window type written again then as no
// task-bar button without saying so in _NET_WM_STATE, and so ignores the request below to drop
// the button again, which a taskbar then goes on showing.
class HintKeeper final : public QObject {
  public:
    HintKeeper(QWidget& window, TitleBar titleBar, bool taskBarButton)
        : QObject(&window), titleBar_(titleBar), taskBarButton_(taskBarButton) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched == parent()) {
            skipsTaskBar_ = WriteHints(*static_cast<QWidget*>(watched), titleBar_, taskBarButton_);
        } else if (event->type() == QEvent::WindowStateChange && watched == parent() &&
                   skipsTaskBar_) {
            ShowTaskBarButtonWhileMinimised(*static_cast<QWidget*>(watched));
        }
        return false;
    }

  private:
    TitleBar titleBar_;
    bool taskBarButton_;
    bool skipsTaskBar_ = false;
};

}  // namespace

void AskWindowManagerFor(QWidget& window, TitleBar titleBar, bool taskBarButton) {
    new HintKeeper(window, titleBar, taskBarButton);
}

bool ManagerKeepsItsOwnMaximise(QWidget& window) {
    const std::optional<X11Window> found = X11WindowOf(window);
    return found && found->ManagerName() == "awesome";
}

}  // namespace zentrova::platform

#pragma once

#include <cstdint>

class QWidget;

namespace zentrova::platform {

// What the window manager's frame shows around a top-level window and what the manager may do
// with the window.
enum class TitleBar : std::uint8_t {
    CaptionOnly,      // no system menu, no minimise, maximise or close box; moves only
    CaptionAndClose,  // a close box besides the caption; moves and closes
    Dialog,           // a message box: caption and close box, never minimised or maximised
};

// Tells an X11 window manager how the window is to be framed and handled: the Motif
// decorations and functions, the window type and, if asked, no task-bar button. Qt's own
// hints leave every button to the manager and ask for a task-bar button through the window
// type alone, which several managers ignore. The hints are written again before every show,
// since a manager may drop them from a window that was hidden. Where the desktop has no task
// bar and its window switcher leaves out windows without a button (GNOME Shell, Mutter), every
// window keeps its button, so that the switcher finds it. Elsewhere (Wayland, offscreen) it
// does nothing.
void AskWindowManagerFor(QWidget& window, TitleBar titleBar, bool taskBarButton);

// Whether the X11 window manager keeps a window that it maximised itself maximised whatever
// the window asks: awesome's maximise is a state of its own, shown as the EWMH states, which
// it never drops at a request to remove them. False elsewhere.
bool ManagerKeepsItsOwnMaximise(QWidget& window);

}  // namespace zentrova::platform

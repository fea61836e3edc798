#pragma once

class QWidget;

namespace zentrova::platform {

// Gives the keyboard back to one of the program's own windows after another of them (a message
// box, the service window) has gone away while it held the focus. Asking the window manager
// alone is not enough: when the focused window disappears, some window managers (xfwm4) hand
// the focus to another program's window first, and the request of the program then comes too
// late. So on X11 the program also sets the input focus itself, as a client holding the focus
// may do for its own windows. When the window that went away did not have the keyboard
// (programHadKeyboard false), the keyboard is another program's and nothing happens; nor does
// anything happen to a hidden window.
void ReturnFocusTo(QWidget& window, bool programHadKeyboard);

// Whether this window of the program has the keyboard now. On X11 the server is asked: Qt
// learns of a change of focus only a moment later.
bool HasKeyboard(const QWidget& window);

// Whether any shown window of the program has the keyboard now (on X11, as the server says).
bool ProgramHasKeyboard();

// Whether the X11 window manager counts no window of another program as active now (EWMH
// _NET_ACTIVE_WINDOW is None or a window of this program). Muffin and Marco give the keyboard
// to no window when they minimise the one that had it, and Muffin says so only later: the
// keyboard is then no other program's, and the program may take it back. False where no
// manager says.
bool NoOtherProgramIsActive();

// Whether the window is on the screen as the X server says now (viewable: it and the frame the
// manager put it in are mapped). Qt is not told when a manager unmaps only the frame (i3's
// scratchpad). True where there is no X connection.
bool IsViewable(const QWidget& window);

// Asks the X11 window manager to show the window of the program and give it the keyboard, as a
// pager does (EWMH _NET_ACTIVE_WINDOW), minimised or not: Qt asks only for a mapped window, and
// Muffin leaves a minimised window so when the window is mapped again. Elsewhere nothing.
void AskManagerToActivate(const QWidget& window);

}  // namespace zentrova::platform

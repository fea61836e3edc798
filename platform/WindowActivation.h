#pragma once

class QWidget;

namespace zentrova::platform {

// Gives the keyboard back to one of the program's own windows after another of them (a message
// box, the service window) has gone away while it held the focus. Asking the window manager
// alone is not enough: when the focused window disappears, some window managers (xfwm4) hand
// the focus to the window of another program first, and the X server then drops the program's
// request as older than that change. So on X11 the program also sets the input focus itself,
// which a client holding the focus may do for its own windows. Nothing happens to a hidden
// window.
void ReturnFocusTo(QWidget& window);

}  // namespace zentrova::platform

#pragma once

namespace zentrova::platform {

// Where an X server is at hand (DISPLAY), also through XWayland on a Wayland desktop, and the
// user has named no platform in QT_QPA_PLATFORM, the program asks Qt for X11 first and Wayland
// after: on X11 the window manager frames and places the windows as laid out, while a Wayland
// compositor places windows itself and Qt draws their title bars. Call it before QApplication
// is made, and ForgetWindowSystemChoice() once it is, so that the choice does not reach
// programs started from this one.
void PreferX11WhereAvailable();
void ForgetWindowSystemChoice();

}  // namespace zentrova::platform

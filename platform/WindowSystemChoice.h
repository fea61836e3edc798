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

// At the end of main, with QApplication still made and everything else of the program gone:
// on Wayland the process ends here by exit(status), which runs the exit handlers but leaves
// QApplication to the process's end; elsewhere it returns status for main to return. Qt's
// Wayland platform, taken down with QApplication, can wait for good: its event thread may
// stop while holding a read of the display that it prepared, and its frame thread then waits
// in wl_display_read_events for that read, which never comes (Qt 6.4.2 under sway, now and
// then under load, the window thread waiting in ~QWaylandDisplay for the frame thread).
int ExitBeforeWaylandTeardown(int status);

}  // namespace zentrova::platform

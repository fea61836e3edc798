#pragma once

namespace zentrova::platform {

// Tells Qt that there is no D-Bus session bus when none runs: no address given and no bus at
// $XDG_RUNTIME_DIR/bus. Otherwise libdbus would try to start one through X11 autolaunch
// (dbus-launch) for Qt's accessibility bridge: a stray daemon that outlives the program and
// that no screen reader listens on, or, without dbus-launch, a failed attempt whose memory
// libdbus never frees. Call before the application object is made.
void UseNoSessionBusWhereNoneRuns();

}  // namespace zentrova::platform

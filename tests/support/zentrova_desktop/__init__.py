"""Test support for the real program on real desktops: private X servers, buses, window
managers, weston, a private print server, and the process groups and waits under them.

    sys.path.insert(0, "<checkout>/tests/support")
    import zentrova_desktop as zd

    with zd.Desktop("openbox") as d:                   # a name of zd.MANAGERS, or None
        d.start([PROGRAM])                             # the program, DISPLAY set, no session bus
        order = d.wait_for_window("Order Form")        # its client window (an X window id)
        d.atoms(order, "_NET_WM_STATE")                # ["_NET_WM_STATE_SKIP_TASKBAR", ...]
        d.client_origin(order)                         # (29, 24): the client area's corner
        d.chord("alt", "F4")                           # a manager's key, Alt held by hand
        d.wait_until("the window closes", lambda: not d.find_window("Order Form"))
        d.screenshot("shot.png")                       # the whole screen, frames and all

    with zd.Weston(xwayland=True) as w:                # weston headless, Xwayland on demand
        w.start([PROGRAM])                             # WAYLAND_DISPLAY and DISPLAY both set
        w.wait_for_window("Order Form")                # found through Xwayland, as above
        w.screenshot("shot.png")                       # weston-screenshooter (weston --debug)

    with zd.PrintServer() as printer:                  # a private cupsd, one raw default queue
        d.start([PROGRAM], env=printer.environment())
        printer.documents()                            # every printed job's document, in order

Desktop(wm, xterm=True, accessibility=False, log_path=None), besides what its methods say:
    display                                        ":N", a display whose lock file and both
                                                   sockets were free (see xserver.py)
    wm, wm_name                                    the entry's name; what the manager calls
                                                   itself (_NET_SUPPORTING_WM_CHECK), or None
    xterm_window                                   the xterm's client window, or None
    find_window(title) -> id or None               a viewable client window with that title:
                                                   one with WM_STATE under a manager
    popup_windows() -> [ids]                       viewable override-redirect windows (menus)
    atoms(window, property) -> [names]             an ATOM[] property, e.g. _NET_WM_STATE,
                                                   _NET_WM_ALLOWED_ACTIONS, _NET_WM_WINDOW_TYPE
    cardinals(window, property) -> [ints]          e.g. _MOTIF_WM_HINTS, _NET_FRAME_EXTENTS
    watch_properties(window)                       from now on, note every property written
    written_properties(window) -> [names]          on the window, by anyone, since then
    focused_window() -> id                         the window holding the keyboard
    active_window() -> id or None                  the manager's _NET_ACTIVE_WINDOW
    key(*keys), type_text(text), click(x, y)       through the X server (xdotool, XTEST)

The program's environment is the test's own less every display, bus and platform variable
(DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, DBUS_SESSION_BUS_ADDRESS, ...), then DISPLAY of
this desktop and its session bus (DBUS_SESSION_BUS_ADDRESS=disabled: without one), then env.
HOME and the XDG folders point into a private temporary folder, so no manager reads or writes
the user's settings. A manager whose entry asks for buses gets private ones.

on_this_release({"bookworm": a, "trixie": b}) picks the value for this machine's Debian release,
from /etc/os-release (a plain value stands for both).

Debian packages: those of tools/setup-common.sh's list for the desktop tests. Run with Debian's
/usr/bin/python3.

From the command line (python3 tests/support/zentrova_desktop --help):
    zentrova_desktop look [--wm NAME|none] [--wait TITLE] [--shot OUT.png] -- COMMAND...
    zentrova_desktop xvfb [--screen WxHxD] [--dpi DPI] -- COMMAND...   (own-x-server.sh)
"""

from .desktop import Desktop, Session, Weston  # noqa: F401
from .managers import MANAGERS  # noqa: F401
from .printing import PrintServer  # noqa: F401
from .release import on_this_release  # noqa: F401
from .processes import ProcessGroups, reap_orphans_here, stop_group, wait_until  # noqa: F401
from .processes import STARTUP_SECONDS  # noqa: F401
from .xserver import start_xvfb  # noqa: F401

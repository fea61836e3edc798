"""The window managers a desktop can run, one entry each.

An entry says how to start the manager on a private X server and what it needs around it; the
desktop counts a manager as started once it names itself on the root window (EWMH
_NET_SUPPORTING_WM_CHECK). A new manager is one more entry here, which makes its desktop tests,
its packages in tools/setup-common.sh and its row of BEHAVIOUR in window_manager_test.py.
"""

import glob
import os
import subprocess
from dataclasses import dataclass, field
from typing import Callable, Optional

from .processes import wait_until, STARTUP_SECONDS


@dataclass(frozen=True)
class Manager:
    command: list
    # A private session bus (DBUS_SESSION_BUS_ADDRESS) for the manager's own settings.
    session_bus: bool = False
    # A private system bus as well (DBUS_SYSTEM_BUS_ADDRESS), for a shell that asks it.
    system_bus: bool = False
    # Writes the manager's settings into the desktop's private home before it starts, given the
    # environment it will run in (HOME, its buses).
    prepare: Optional[Callable[[dict], None]] = None
    # Runs on the manager's session bus before it starts, as a desktop session starts it: a
    # command and the D-Bus name it owns once it serves, or None where this release has none.
    companion: Optional[Callable[[], Optional[tuple]]] = None
    # Once it has named itself: brings it to where a buyer starts from, given the environment
    # it runs in and a function that returns what the desktop's processes have printed so far.
    settle: Optional[Callable[[dict, Callable[[], str]], None]] = None
    environment: dict = field(default_factory=dict)
    # Seconds a hand rests on the spot before it clicks. Mutter handles the pointer's arrival
    # in its next frame: a click that comes with it may reach the window under the pointer
    # without the click's focus change.
    pointer_rest: float = 0


def _write(home, path, text):
    path = os.path.join(home, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def _fluxbox_settings(environment):
    # Debian's default style has a wallpaper that fbsetbg cannot set on a bare X server; its
    # error box would come up at any time and take the keyboard.
    _write(environment["HOME"], ".fluxbox/overlay", "background: none\n")


def _gsettings(environment, schema, key, value):
    subprocess.run(["gsettings", "set", schema, key, value], env=environment, check=True,
                   stdout=subprocess.DEVNULL)


def _gnome_shell_settings(environment):
    # GNOME Shell 48 greets a session of root (as the tests run here) with a banner across the
    # top of the screen, over the order window's first fields, where it takes the clicks meant
    # for them. The notice stays in its list; only the banner is left out.
    _gsettings(environment, "org.gnome.desktop.notifications", "show-banners", "false")


def _leave_the_overview(environment, printed):
    # GNOME Shell starts in its overview, which covers every window; a buyer leaves it first.
    # Its D-Bus interface says whether it is shown and takes the answer. It shows the overview
    # already while its startup animation runs, under a cover that takes every click; hidden
    # before that animation ends, the overview of GNOME Shell 48 now and then never finishes the
    # startup and the cover stays, so that no click reaches a window again. Its message at the
    # end of the startup is where a buyer's desktop is there to use.
    wait_until("GNOME Shell's startup to end", lambda: "GNOME Shell started at" in printed(),
               STARTUP_SECONDS)

    def shell(*arguments):
        return subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
             "/org/gnome/Shell", "--method"] + list(arguments), env=environment,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout

    def overview():
        return shell("org.freedesktop.DBus.Properties.Get", "org.gnome.Shell", "OverviewActive")

    wait_until("GNOME Shell's overview at start", lambda: "true" in overview(), STARTUP_SECONDS)
    shell("org.freedesktop.DBus.Properties.Set", "org.gnome.Shell", "OverviewActive", "<false>")
    wait_until("GNOME Shell to leave its overview", lambda: "false" in overview(),
               STARTUP_SECONDS)


def _i3_settings(environment):
    # i3's own configuration, not Debian's, which starts a wizard, a lock screen and a bar that
    # are not installed here: the close and scratchpad keys of i3's default configuration, Alt
    # as its modifier, and nothing started beside.
    _write(environment["HOME"], ".config/i3/config",
           "# i3 config file (v4)\n"
           "font pango:DejaVu Sans 8\n"
           "floating_modifier Mod1\n"
           "bindsym Mod1+Shift+q kill\n"
           "bindsym Mod1+Shift+minus move scratchpad\n"
           "bindsym Mod1+minus scratchpad show\n")


def _kwin_shortcuts():
    # KWin's own keys (Alt+F4, Alt+Tab) are the global-shortcut daemon's. KWin 5 (Debian 12)
    # has D-Bus start it; Plasma 6 (Debian 13) starts kglobalacceld with the session.
    found = glob.glob("/usr/lib/*/libexec/kglobalacceld")
    return ([found[0]], "org.kde.kglobalaccel") if found else None


MANAGERS = {
    "openbox": Manager(["openbox", "--sm-disable"]),
    "fluxbox": Manager(["fluxbox"], prepare=_fluxbox_settings),
    # Without its compositor: nothing here needs it, and it costs the machine.
    "xfwm4": Manager(["xfwm4", "--compositor=off", "--sm-client-disable"], session_bus=True),
    "icewm": Manager(["icewm"]),
    "mutter": Manager(["mutter", "--x11", "--replace", "--sm-disable"], session_bus=True,
                      pointer_rest=0.2),
    # On a private system bus: it asks there for accounts, power and the login manager, which
    # a test must not reach on the machine's bus (a CI container has none).
    "gnome-shell": Manager(["gnome-shell", "--x11", "--replace", "--sm-disable"],
                           session_bus=True, system_bus=True, prepare=_gnome_shell_settings,
                           settle=_leave_the_overview, pointer_rest=0.2),
    "kwin_x11": Manager(["kwin_x11", "--replace"], session_bus=True, companion=_kwin_shortcuts,
                        environment={"QT_QPA_PLATFORM": "xcb", "KDE_FULL_SESSION": "true",
                                     "XDG_CURRENT_DESKTOP": "KDE"}),
    # MATE's and Cinnamon's managers, without a compositor, as the program would meet them
    # under a panel of their desktop.
    "marco": Manager(["marco", "--replace", "--sm-disable", "--no-composite"], session_bus=True),
    "muffin": Manager(["muffin", "--x11", "--replace", "--sm-disable"], session_bus=True,
                      pointer_rest=0.2),
    # Tiling managers: awesome with its own default configuration (a task list, its keys), i3
    # with the one _i3_settings writes.
    "awesome": Manager(["awesome"], session_bus=True),
    "i3": Manager(["i3"], prepare=_i3_settings),
}


def manager(name):
    if name not in MANAGERS:
        raise ValueError("unknown window manager %r (known: %s)" % (name, ", ".join(MANAGERS)))
    return MANAGERS[name]

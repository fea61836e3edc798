"""The window managers a desktop can run, one entry each.

An entry says how to start the manager on a private X server and what it needs around it; the
desktop counts a manager as started once it names itself on the root window (EWMH
_NET_SUPPORTING_WM_CHECK). A new manager is one more entry here.
"""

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
    # Writes the manager's settings into the desktop's private home before it starts.
    prepare: Optional[Callable[[str], None]] = None
    # Once it has named itself: brings it to where a buyer starts from, given the environment
    # it runs in.
    settle: Optional[Callable[[dict], None]] = None
    environment: dict = field(default_factory=dict)
    # Seconds a hand rests on the spot before it clicks. Mutter handles the pointer's arrival
    # in its next frame: a click that comes with it may reach the window under the pointer
    # without the click's focus change.
    pointer_rest: float = 0
    # Debian packages that bring it.
    packages: tuple = ()


def _write(home, path, text):
    path = os.path.join(home, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def _fluxbox_settings(home):
    # Debian's default style has a wallpaper that fbsetbg cannot set on a bare X server; its
    # error box would come up at any time and take the keyboard.
    _write(home, ".fluxbox/overlay", "background: none\n")


def _leave_the_overview(environment):
    # GNOME Shell starts in its overview, which covers every window; a buyer leaves it first.
    # Its D-Bus interface says whether it is shown and takes the answer.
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


MANAGERS = {
    "openbox": Manager(["openbox", "--sm-disable"], packages=("openbox",)),
    "fluxbox": Manager(["fluxbox"], prepare=_fluxbox_settings, packages=("fluxbox",)),
    # Without its compositor: nothing here needs it, and it costs the machine.
    "xfwm4": Manager(["xfwm4", "--compositor=off", "--sm-client-disable"], session_bus=True,
                     packages=("xfwm4",)),
    "icewm": Manager(["icewm"], packages=("icewm",)),
    "mutter": Manager(["mutter", "--x11", "--replace", "--sm-disable"], session_bus=True,
                      pointer_rest=0.2, packages=("mutter",)),
    # On a private system bus: it asks there for accounts, power and the login manager, which
    # a test must not reach on the machine's bus (a CI container has none).
    "gnome-shell": Manager(["gnome-shell", "--x11", "--replace", "--sm-disable"],
                           session_bus=True, system_bus=True, settle=_leave_the_overview,
                           pointer_rest=0.2, packages=("gnome-shell",)),
    "kwin_x11": Manager(["kwin_x11", "--replace"], session_bus=True,
                        environment={"QT_QPA_PLATFORM": "xcb", "KDE_FULL_SESSION": "true",
                                     "XDG_CURRENT_DESKTOP": "KDE"},
                        packages=("kwin-x11", "kwin-style-breeze")),
}


def manager(name):
    if name not in MANAGERS:
        raise ValueError("unknown window manager %r (known: %s)" % (name, ", ".join(MANAGERS)))
    return MANAGERS[name]

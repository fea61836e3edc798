"""The window managers a desktop can run, one entry each.

An entry says how to start the manager on a private X server and what it needs around it; the
desktop counts a manager as started once it names itself on the root window (EWMH
_NET_SUPPORTING_WM_CHECK). A new manager is one more entry here.
"""

import os
from dataclasses import dataclass, field
from typing import Callable, Optional


@dataclass(frozen=True)
class Manager:
    command: list
    # A private session bus (DBUS_SESSION_BUS_ADDRESS) for the manager's own settings.
    session_bus: bool = False
    # A private system bus as well (DBUS_SYSTEM_BUS_ADDRESS), for a shell that asks it.
    system_bus: bool = False
    # Writes the manager's settings into the desktop's private home before it starts.
    prepare: Optional[Callable[[str], None]] = None
    environment: dict = field(default_factory=dict)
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


MANAGERS = {
    "openbox": Manager(["openbox", "--sm-disable"], packages=("openbox",)),
    "fluxbox": Manager(["fluxbox"], prepare=_fluxbox_settings, packages=("fluxbox",)),
    # Without its compositor: nothing here needs it, and it costs the machine.
    "xfwm4": Manager(["xfwm4", "--compositor=off", "--sm-client-disable"], session_bus=True,
                     packages=("xfwm4",)),
}


def manager(name):
    if name not in MANAGERS:
        raise ValueError("unknown window manager %r (known: %s)" % (name, ", ".join(MANAGERS)))
    return MANAGERS[name]

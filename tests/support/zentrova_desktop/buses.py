"""Private D-Bus buses: a session bus, the accessibility bus on it, a system bus.

Each bus is a dbus-daemon of the test's own that names its address once it takes clients
(--print-address); a desktop shell that wants the system bus gets one of these instead of the
machine's, which a test must not touch (and a CI container does not run).
"""

import os
import subprocess

from .processes import read_line, wait_until, STARTUP_SECONDS

# A system bus for one test: anyone may own any name and call anything, no activation.
_SYSTEM_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
"""


def _start_daemon(processes, arguments, environment, what):
    r, w = os.pipe()
    processes.spawn(["dbus-daemon", "--nofork", "--print-address=%d" % w] + arguments,
                    environment, pass_fds=(w,))
    os.close(w)
    return read_line(r, what)


def start_session_bus(processes, environment):
    """A session bus; its address (for DBUS_SESSION_BUS_ADDRESS)."""
    return _start_daemon(processes, ["--session"], environment, "the session bus")


def start_system_bus(processes, environment, folder):
    """A system bus of the test's own; its address (for DBUS_SYSTEM_BUS_ADDRESS)."""
    config = os.path.join(folder, "system-bus.conf")
    sockets = os.path.join(folder, "system-bus")
    os.makedirs(sockets, exist_ok=True)
    with open(config, "w") as out:
        out.write(_SYSTEM_BUS_CONFIG % sockets)
    return _start_daemon(processes, ["--config-file=" + config], environment,
                         "the system bus")


def start_accessibility_bus(processes, environment):
    """The accessibility bus of at-spi2-core on the session bus of environment, as a desktop
    session starts it; the registry daemon comes up on it when the first application
    registers."""
    processes.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], environment)
    wait_until("the accessibility bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=environment,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0, STARTUP_SECONDS)


def name_has_owner(environment, name):
    """Whether a client owns name on the session bus of environment."""
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
        env=environment, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    return "boolean true" in reply

"""Desktops for one test: a private X server with a window manager, or weston."""

import os
import re
import socket
import subprocess
import sys
import tempfile

from . import buses, managers
from .processes import ProcessGroups, wait_until, STARTUP_SECONDS
from .xserver import XReader, start_xvfb

# Variables that would tie the program to the test's own desktop or bus.
INHERITED_SESSION = (
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
    "DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XAUTHORITY",
    "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "SESSION_MANAGER",
)


def _accepts_connections(path):
    """Whether a server listens on the Unix socket at path."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(path)
        except OSError:
            return False
    return True


def _apply(environment, changes):
    """changes added to environment; a value of None removes the variable."""
    for name, value in (changes or {}).items():
        if value is None:
            environment.pop(name, None)
        else:
            environment[name] = value
    return environment


class Session:
    """What every kind of desktop shares: a private folder and home, a log, started processes,
    the X server's reader."""

    def __init__(self, prefix, log_path=None):
        self.folder = tempfile.TemporaryDirectory(prefix=prefix)
        self.log_path = log_path or os.path.join(self.folder.name, "desktop.log")
        self._log = open(self.log_path, "ab")
        self.processes = ProcessGroups(self._log, cwd=self.folder.name)
        self.home = os.path.join(self.folder.name, "home")
        self.runtime = os.path.join(self.folder.name, "runtime")
        for folder in (self.home, self.runtime):
            os.makedirs(folder, mode=0o700)
        self.display = None
        self.session_bus = None  # the program's session bus: none unless a test asks one
        self.wm = None
        self.wm_name = None
        self.reader = None

    # --- starting things ------------------------------------------------------------------

    def base_environment(self):
        environment = {k: v for k, v in os.environ.items() if k not in INHERITED_SESSION}
        environment.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_RUNTIME_DIR": self.runtime,
        })
        return environment

    def spawn(self, command, env, pass_fds=(), log=True, output=None):
        return self.processes.spawn(command, env, pass_fds=pass_fds, log=log, output=output)

    def start_xvfb(self):
        return start_xvfb(self.processes, self.base_environment())[0]

    def program_environment(self, env=None):
        environment = self.base_environment()
        if self.display:
            environment["DISPLAY"] = self.display
        environment["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus or "disabled:"
        return _apply(environment, env)

    def start(self, command, env=None, output=None):
        """The program under test, on this desktop; its stdout and stderr go to the log, or
        to the file descriptor output."""
        command = list(command)
        if os.sep in command[0]:
            command[0] = os.path.abspath(command[0])  # it runs in the private folder
        return self.spawn(command, self.program_environment(env), output=output)

    def tool(self, command, check=True, env=None):
        """A command-line tool against this display; its output as text."""
        result = subprocess.run(command, env=self.program_environment(env),
                                cwd=self.folder.name, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
        if check and result.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(command),
                                                    result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    def close(self):
        """Stops everything started; the pids of processes that are still left."""
        if self.reader is not None:
            self.reader.close()
            self.reader = None
        leftovers = self.processes.stop_all()
        if not self._log.closed:
            self._log.close()
        return leftovers

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        self.folder.cleanup()
        return False

    def log_text(self):
        self._log.flush()
        with open(self.log_path, "rb") as log:
            return log.read().decode(errors="replace")

    # --- reading the X server -------------------------------------------------------------

    def _connect(self):
        self.reader = XReader(self.display)

    def atoms(self, window, name):
        return self.reader.atoms(window, name)

    def cardinals(self, window, name):
        return self.reader.cardinals(window, name)

    def watch_properties(self, window):
        self.reader.watch_properties(window)

    def written_properties(self, window):
        return self.reader.written_properties(window)

    def client_windows(self):
        return self.reader.client_windows(managed=self.wm is not None)

    def popup_windows(self):
        return self.reader.popup_windows()

    def find_window(self, title):
        for window in self.client_windows():
            if self.reader.title(window) == title:
                return window
        return None

    def wait_for_window(self, title, seconds=STARTUP_SECONDS):
        return wait_until("a window titled " + repr(title), lambda: self.find_window(title),
                          seconds)

    def client_origin(self, window):
        """The top-left corner of the window's client area on the screen."""
        return self.reader.geometry(window)[:2]

    def frame_rect(self, window):
        """The outer rectangle of the frame around the window (the window itself unframed)."""
        x, y, width, height = self.reader.geometry(window)
        left, right, top, bottom = (self.cardinals(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0])
        return (x - left, y - top, width + left + right, height + top + bottom)

    def focused_window(self):
        return self.reader.focused_window()

    def active_window(self):
        values = self.cardinals(self.reader.root, "_NET_ACTIVE_WINDOW")
        return values[0] if values and values[0] else None

    def _input(self, command):
        """Keys and clicks go through the X server that has the keyboard and pointer."""
        self.tool(command)

    def key(self, *keys):
        self._input(["xdotool", "key", "--clearmodifiers"] + list(keys))

    def chord(self, modifier, key):
        """A key of the window manager's own, as a hand presses it: the modifier held while the
        key goes down and up, then let go (a switcher shows while Alt is held)."""
        self._input(["xdotool", "keydown", modifier])
        self._input(["xdotool", "key", key])
        self._input(["xdotool", "keyup", modifier])

    def type_text(self, text):
        self._input(["xdotool", "type", "--delay", "20", text])

    def click(self, x, y, button=1):
        rest = managers.MANAGERS[self.wm].pointer_rest if self.wm in managers.MANAGERS else 0
        if rest:
            self._input(["xdotool", "mousemove", "--sync", str(x), str(y), "sleep", str(rest),
                         "click", str(button)])
        else:
            self._input(["xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button)])

    def screenshot(self, path, window=None):
        """The whole screen, or one window with the frame its manager drew around it."""
        command = ["import", "-window", "root"]
        if window is not None:
            x, y, width, height = self.frame_rect(window)
            command += ["-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage"]
        self.tool(command + [os.path.abspath(path)])

    wait_until = staticmethod(wait_until)


class Desktop(Session):
    """Xvfb with a window manager (or none) and an xterm beside the program.

    accessibility=True gives the program a session bus of its own with the accessibility bus
    on it, as a desktop session does for a screen reader. log_path keeps what the servers and
    the program print where a failure's reader finds it (else in the private folder)."""

    def __init__(self, wm=None, xterm=True, accessibility=False, log_path=None):
        super().__init__("zentrova-desktop-", log_path)
        try:
            self.display = self.start_xvfb()
            self._connect()
            if accessibility:
                self.session_bus = buses.start_session_bus(self.processes,
                                                           self.base_environment())
                buses.start_accessibility_bus(self.processes, self.program_environment())
            if wm:
                self._start_manager(wm)
            self.xterm_window = self._start_xterm() if xterm else None
        except BaseException:
            self.close()
            self.folder.cleanup()
            raise

    def click(self, x, y, button=1):
        """As the buyer clicks what the screen shows: once the window there is on the screen.
        A compositing manager (Mutter) sends a click to the window it shows at that place,
        which lags behind the X server's: a click on a window mapped a moment ago went to
        the window under it, or nowhere."""
        window = None
        if self.wm is not None and self.reader.compositing():
            window = self.reader.client_at(x, y)
        if window is not None:
            wait_until("the screen to show window %#x where it is clicked" % window,
                       lambda: self.reader.shows_as_drawn(window, x, y))
        super().click(x, y, button)

    def _start_manager(self, name):
        entry = managers.manager(name)
        environment = self.base_environment()
        environment["DISPLAY"] = self.display
        if entry.session_bus:
            environment["DBUS_SESSION_BUS_ADDRESS"] = buses.start_session_bus(
                self.processes, environment)
        if entry.system_bus:
            environment["DBUS_SYSTEM_BUS_ADDRESS"] = buses.start_system_bus(
                self.processes, environment, self.folder.name)
        environment.update(entry.environment)
        if entry.prepare:
            entry.prepare(environment)
        companion = entry.companion() if entry.companion else None
        if companion:
            command, bus_name = companion
            self.spawn(command, environment)
            wait_until(bus_name + " on the session bus", lambda: buses.name_has_owner(
                environment, bus_name), STARTUP_SECONDS)
        self.spawn(entry.command, environment)
        check = wait_until(name + " to start", self.reader.manager_check_window,
                           STARTUP_SECONDS)
        self.wm = name
        self.wm_name = self.reader.title(check)
        if entry.settle:
            entry.settle(environment, self.log_text)

    def _start_xterm(self):
        # At the right of the screen, clear of the program's windows.
        self.spawn(["xterm", "-geometry", "60x20-40-40", "-T", "xterm", "-e", "sleep", "3600"],
                   self.program_environment())
        return self.wait_for_window("xterm")


class Weston(Session):
    """weston at 1280 x 1024, with Xwayland started when an X client comes.

    Headless, weston has no seat: no keyboard or pointer, and so no keyboard focus. With
    seat=True it runs instead in a window of a private Xvfb (weston's x11 backend), whose
    keyboard and pointer it passes on: key(), type_text() and click() then go through it.
    """

    def __init__(self, xwayland=True, seat=False):
        super().__init__("zentrova-weston-")
        self.wayland_display = "wayland-zentrova"
        self.host_display = None  # the Xvfb that weston runs in, with seat=True
        self._weston_log = os.path.join(self.folder.name, "weston.log")
        self.wm = "weston"
        try:
            environment = self.base_environment()
            backend = "headless-backend.so"
            if seat:
                self.host_display = self.start_xvfb()
                environment["DISPLAY"] = self.host_display
                backend = "x11-backend.so"
            command = ["weston", "--backend=" + backend, "--socket=" + self.wayland_display,
                       "--width=1280", "--height=1024", "--use-pixman",
                       "--idle-time=0", "--no-config", "--debug", "--log=" + self._weston_log]
            if xwayland:
                command.append("--xwayland")
            self._weston = self.spawn(command, environment)
            # The socket's file appears when weston binds it, a moment before it listens: a
            # client that comes in between is refused.
            path = os.path.join(self.runtime, self.wayland_display)
            wait_until("weston to start", lambda: _accepts_connections(path), STARTUP_SECONDS)
            if xwayland:
                self.display = ":" + wait_until("Xwayland's display", self._xwayland_display,
                                                STARTUP_SECONDS)
                self._connect()
        except BaseException:
            self.close()
            self.folder.cleanup()
            raise

    def close(self):
        # weston that ended before the test stopped it is the reason for whatever failed: its
        # log says why.
        weston = getattr(self, "_weston", None)
        if weston is not None and weston.poll() is not None:
            try:
                with open(self._weston_log, errors="replace") as log:
                    tail = "".join(log.readlines()[-30:])
            except OSError:
                tail = "(no log)\n"
            sys.stderr.write("weston ended by itself (status %s); the end of its log:\n%s" % (
                weston.returncode, tail))
        return super().close()

    def _xwayland_display(self):
        try:
            with open(self._weston_log) as log:
                found = re.search(r"xserver listening on display :(\d+)", log.read())
        except OSError:
            return None
        return found.group(1) if found else None

    def program_environment(self, env=None):
        environment = super().program_environment()
        environment["WAYLAND_DISPLAY"] = self.wayland_display
        return _apply(environment, env)

    def _input(self, command):
        if self.host_display is None:
            raise AssertionError("a headless weston has no keyboard or pointer: Weston(seat=True)")
        environment = self.base_environment()
        environment["DISPLAY"] = self.host_display
        subprocess.run(command, env=environment, check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def screenshot(self, path):
        """The whole output through weston's screenshooter (allowed by weston --debug)."""
        before = set(os.listdir(self.folder.name))
        self.tool(["timeout", "30", "weston-screenshooter"])
        shot = wait_until("weston-screenshooter's picture", lambda: [
            name for name in set(os.listdir(self.folder.name)) - before
            if name.startswith("wayland-screenshot")])
        os.replace(os.path.join(self.folder.name, shot[0]), os.path.abspath(path))

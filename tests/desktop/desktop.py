"""Real desktops for tests: a private X server, a real window manager, an xterm beside.

A test that must see what the buyer sees on a desktop -- the window manager's frame and
buttons, where a window lands, which window has the keyboard -- starts one of these and the
real program inside it. Every server, manager and program it starts runs in a process group
of its own and is stopped when the `with` block ends, whatever the outcome (also when the
test itself is killed: each started process dies with it).

    import desktop                                     # tests/desktop on sys.path
    with desktop.Desktop("openbox") as d:              # "openbox", "fluxbox", "xfwm4" or None
        d.start([PROGRAM])                             # the program, DISPLAY set, no session bus
        order = d.wait_for_window("Order Form")        # its client window (an X window id)
        d.atoms(order, "_NET_WM_STATE")                # ["_NET_WM_STATE_SKIP_TASKBAR", ...]
        d.client_origin(order)                         # (29, 24): xwininfo's absolute corner
        d.key("alt+F4")                                # xdotool key to the focused window
        d.wait_until("the window closes", lambda: not d.find_window("Order Form"))
        d.screenshot("shot.png")                       # the whole screen, frames and all

    with desktop.Weston(xwayland=True) as w:           # weston headless, Xwayland on demand
        w.start([PROGRAM])                             # WAYLAND_DISPLAY and DISPLAY both set
        w.wait_for_window("Order Form")                # found through Xwayland, as above
        w.screenshot("shot.png")                       # weston-screenshooter (weston --debug)
    Weston(xwayland=True, seat=False): headless weston has no keyboard or pointer; seat=True
    runs it in a private Xvfb instead, and key(), type_text(), click() go through that.

Desktop(wm, xterm=True, size=(1280, 1024), dpi=96):
    start(command, env=None) -> subprocess.Popen   the program; env adds or overrides
                                                   variables (None as a value removes one)
    display                                        ":N"
    wm_name                                        what the manager calls itself, or None
    xterm_window                                   the xterm's client window, or None
    find_window(title) -> id or None               a viewable client window with that title
    popup_windows() -> [ids]                       viewable override-redirect windows (menus)
    wait_for_window(title, seconds=30) -> id
    atoms(window, property) -> [names]             an ATOM[] property, e.g. _NET_WM_STATE,
                                                   _NET_WM_ALLOWED_ACTIONS, _NET_WM_WINDOW_TYPE
    cardinals(window, property) -> [ints]          e.g. _MOTIF_WM_HINTS, _NET_FRAME_EXTENTS
    watch_properties(window)                       from now on, note every property written
    written_properties(window) -> [names]          on the window, by anyone, since then
    client_origin(window) -> (x, y)                top-left of the client area on the screen
    frame_rect(window) -> (x, y, w, h)             the outer frame the manager put around it
    focused_window() -> id                         the client window holding the keyboard
    active_window() -> id or None                  the manager's _NET_ACTIVE_WINDOW
    key(*keys), type_text(text), click(x, y)       through the X server (xdotool, XTEST)
    screenshot(path, window=None)                  the screen, or the window in its frame
    wait_until(what, condition, seconds=15)        condition()'s first true value
    log_path                                       what the servers and the program printed

The program's environment is the test's own less every display, bus and platform variable
(DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, DBUS_SESSION_BUS_ADDRESS, ...), then DISPLAY of
this desktop and DBUS_SESSION_BUS_ADDRESS=disabled:, then env. HOME and the XDG folders point
into a private temporary folder, so no manager reads or writes the user's settings. xfwm4 runs
inside `dbus-run-session` (it needs a bus for its settings) and without its compositor.

Debian packages: xvfb, x11-utils (xwininfo), xdotool, imagemagick (import), python3-xlib,
dbus (dbus-run-session), and the managers themselves: openbox, fluxbox, xfwm4; weston and
xwayland for Weston. Run with Debian's /usr/bin/python3.

From the command line, for a look at the program under a manager (with --wait, --shot takes
that window in its frame; without --shot the desktop stays until the command ends):
    desktop.py [--wm openbox|fluxbox|xfwm4|none] [--wait TITLE] [--shot OUT.png] -- COMMAND...
"""

import argparse
import ctypes
import os
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror

STARTUP_SECONDS = 30

# Variables that would tie the program to the test's own desktop or bus.
INHERITED_SESSION = (
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
    "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "XDG_SESSION_TYPE",
    "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "SESSION_MANAGER",
)

_LIBC = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    _LIBC.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def wait_until(what, condition, seconds=15):
    """condition()'s first true value, asked again until the time runs out."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def _accepts_connections(path):
    """Whether a server listens on the Unix socket at path."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(path)
        except OSError:
            return False
    return True


def _read_line(fd, what):
    """The first line written to a pipe, as Xvfb -displayfd names its display."""
    data = b""
    deadline = time.monotonic() + STARTUP_SECONDS
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError(what + " did not start")
        chunk = os.read(fd, 4096)
        if not chunk:
            raise RuntimeError(what + " ended at start")
        data += chunk
    os.close(fd)
    return data.decode().splitlines()[0].strip()


def _group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def _stop(process):
    """Ends a started process and its process group: politely, then by force."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            process.poll()
            if process.returncode is not None and not _group_alive(process.pid):
                break
            time.sleep(0.05)
        else:
            continue
        break
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        pass


class _Session:
    """What every kind of desktop shares: a private folder, a log, started processes."""

    def __init__(self, prefix):
        self._processes = []
        self.folder = tempfile.TemporaryDirectory(prefix=prefix)
        self.log_path = os.path.join(self.folder.name, "desktop.log")
        self._log = open(self.log_path, "ab")
        self.home = os.path.join(self.folder.name, "home")
        self.runtime = os.path.join(self.folder.name, "runtime")
        for folder in (self.home, self.runtime):
            os.makedirs(folder, mode=0o700)
        self.display = None
        self._x = None

    def _start_xvfb(self, size, dpi):
        """A private Xvfb on a free display (-displayfd), which it names once it is ready."""
        r, w = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % tuple(size),
                    "-dpi", str(dpi), "-nolisten", "tcp"], self._base_environment(),
                   pass_fds=(w,))
        os.close(w)
        return ":" + _read_line(r, "Xvfb")

    def _base_environment(self):
        environment = {k: v for k, v in os.environ.items() if k not in INHERITED_SESSION}
        environment.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_RUNTIME_DIR": self.runtime,
        })
        return environment

    def spawn(self, command, env, pass_fds=(), log=True):
        process = subprocess.Popen(command, env=env, pass_fds=pass_fds,
                                   stdin=subprocess.DEVNULL,
                                   stdout=self._log if log else subprocess.DEVNULL,
                                   stderr=subprocess.STDOUT, start_new_session=True,
                                   preexec_fn=_die_with_parent, cwd=self.folder.name)
        self._processes.append(process)
        return process

    def program_environment(self, env=None):
        environment = self._base_environment()
        environment["DISPLAY"] = self.display
        environment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        return environment

    def start(self, command, env=None):
        """The program under test, on this desktop."""
        command = list(command)
        if os.sep in command[0]:
            command[0] = os.path.abspath(command[0])  # it runs in the private folder
        return self.spawn(command, self.program_environment(env))

    def tool(self, command, check=True):
        """A command-line tool against this display; its output as text."""
        result = subprocess.run(command, env=self.program_environment(), cwd=self.folder.name,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        if check and result.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(command),
                                                    result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    def close(self):
        if self._x is not None:
            try:
                self._x.close()
            except Exception:
                pass
            self._x = None
        for process in reversed(self._processes):
            _stop(process)
        self._processes.clear()
        self._log.close()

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

    # --- reading the X server -----------------------------------------------------------

    def _connect(self):
        self._x = wait_until("the X server " + self.display,
                             lambda: self._try_connect(), STARTUP_SECONDS)

    def _try_connect(self):
        try:
            return xdisplay.Display(self.display)
        except Exception:
            return None

    def _atom(self, name):
        return self._x.intern_atom(name)

    def _property(self, window, name):
        try:
            reply = self._x.create_resource_object("window", window).get_full_property(
                self._atom(name), X.AnyPropertyType)
        except xerror.BadWindow:
            return None
        return None if reply is None else reply.value

    def atoms(self, window, name):
        """An ATOM[] property as atom names; [] when it is not set."""
        values = self._property(window, name)
        return [self._x.get_atom_name(value) for value in (values or [])]

    def cardinals(self, window, name):
        """A CARDINAL[] or INTEGER[] property as numbers; [] when it is not set."""
        return [int(value) for value in (self._property(window, name) or [])]

    def watch_properties(self, window):
        self._x.create_resource_object("window", window).change_attributes(
            event_mask=X.PropertyChangeMask)
        self._x.sync()

    def written_properties(self, window):
        """The names of the window's properties written since watch_properties, in order."""
        self._x.sync()
        names = []
        while self._x.pending_events():
            event = self._x.next_event()
            if event.type == X.PropertyNotify and event.window.id == window:
                names.append(self._x.get_atom_name(event.atom))
        return names

    def _title(self, window):
        for name in ("_NET_WM_NAME", "WM_NAME"):
            value = self._property(window, name)
            if value is not None:
                return value.decode("utf-8", "replace") if isinstance(value, bytes) else value
        return None

    def client_windows(self):
        """Every viewable window that carries a title (a client window), top-level first."""
        found = []

        def walk(window):
            try:
                children = window.query_tree().children
            except xerror.BadWindow:
                return
            for child in children:
                try:
                    viewable = child.get_attributes().map_state == X.IsViewable
                except xerror.BadWindow:
                    continue
                if not viewable:
                    continue
                if self._title(child.id) is not None:
                    found.append(child.id)
                else:
                    walk(child)  # a frame of the window manager

        walk(self._x.screen().root)
        return found

    def popup_windows(self):
        """Viewable override-redirect windows on the root: open menus, tooltips."""
        self._x.sync()
        found = []
        for child in self._x.screen().root.query_tree().children:
            try:
                attributes = child.get_attributes()
            except xerror.BadWindow:
                continue
            if attributes.override_redirect and attributes.map_state == X.IsViewable:
                found.append(child.id)
        return found

    def find_window(self, title):
        self._x.sync()
        for window in self.client_windows():
            if self._title(window) == title:
                return window
        return None

    def wait_for_window(self, title, seconds=STARTUP_SECONDS):
        return wait_until("a window titled " + repr(title), lambda: self.find_window(title),
                          seconds)

    def client_origin(self, window):
        """The top-left corner of the window's client area on the screen, as xwininfo says."""
        text = self.tool(["xwininfo", "-id", str(window)])
        x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", text).group(1))
        y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", text).group(1))
        return x, y

    def frame_rect(self, window):
        """The outer rectangle of the frame around the window (the window itself unframed)."""
        x, y = self.client_origin(window)
        geometry = self._x.create_resource_object("window", window).get_geometry()
        left, right, top, bottom = (self.cardinals(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0])
        return (x - left, y - top, geometry.width + left + right, geometry.height + top + bottom)

    def focused_window(self):
        """The client window that has the keyboard (the X input focus), or 0 for none."""
        self._x.sync()
        focus = self._x.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def active_window(self):
        values = self.cardinals(self._x.screen().root.id, "_NET_ACTIVE_WINDOW")
        return values[0] if values and values[0] else None

    def key(self, *keys):
        self.tool(["xdotool", "key", "--clearmodifiers"] + list(keys))

    def type_text(self, text):
        self.tool(["xdotool", "type", "--delay", "20", text])

    def click(self, x, y, button=1):
        self.tool(["xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button)])

    def screenshot(self, path, window=None):
        """The whole screen, or one window with the frame its manager drew around it."""
        command = ["import", "-window", "root"]
        if window is not None:
            x, y, width, height = self.frame_rect(window)
            command += ["-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage"]
        self.tool(command + [os.path.abspath(path)])

    wait_until = staticmethod(wait_until)


class Desktop(_Session):
    """Xvfb with a window manager (or none) and an xterm beside the program."""

    MANAGERS = {
        "openbox": ["openbox", "--sm-disable"],
        "fluxbox": ["fluxbox"],
        "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"],
    }

    def __init__(self, wm=None, xterm=True, size=(1280, 1024), dpi=96):
        super().__init__("zentrova-desktop-")
        self.wm = wm
        self.wm_name = None
        self.xterm_window = None
        try:
            self._start_server(size, dpi)
            if wm:
                self._start_manager(wm)
            if xterm:
                self._start_xterm()
        except BaseException:
            self.close()
            self.folder.cleanup()
            raise

    def _start_server(self, size, dpi):
        self.display = self._start_xvfb(size, dpi)
        self._connect()

    def _start_manager(self, wm):
        if wm not in self.MANAGERS:
            raise ValueError("unknown window manager " + wm)
        if wm == "fluxbox":
            # Debian's default style has a wallpaper that fbsetbg cannot set on a bare X
            # server; its error box would come up at any time and take the keyboard.
            os.makedirs(os.path.join(self.home, ".fluxbox"), exist_ok=True)
            with open(os.path.join(self.home, ".fluxbox", "overlay"), "w") as overlay:
                overlay.write("background: none\n")
        environment = self._base_environment()
        environment["DISPLAY"] = self.display
        self.spawn(self.MANAGERS[wm], environment)
        root = self._x.screen().root.id
        # A manager is ready once it names itself on the root window (EWMH).
        check = wait_until(wm + " to start", lambda: self._supporting_wm(root), STARTUP_SECONDS)
        self.wm_name = self._title(check)

    def _supporting_wm(self, root):
        values = self.cardinals(root, "_NET_SUPPORTING_WM_CHECK")
        if values and self._title(values[0]) is not None:
            return values[0]
        return None

    def _start_xterm(self):
        # At the right of the screen, clear of the program's windows.
        self.spawn(["xterm", "-geometry", "60x20-40-40", "-T", "xterm", "-e", "sleep", "3600"],
                   self.program_environment())
        self.xterm_window = self.wait_for_window("xterm")


class Weston(_Session):
    """weston at 1280 x 1024, with Xwayland started when an X client comes.

    Headless, weston has no seat: no keyboard or pointer, and so no keyboard focus. With
    seat=True it runs instead in a window of a private Xvfb (weston's x11 backend), whose
    keyboard and pointer it passes on: key(), type_text() and click() then go through it.
    """

    def __init__(self, xwayland=True, size=(1280, 1024), seat=False):
        super().__init__("zentrova-weston-")
        self.wayland_display = "wayland-zentrova"
        self.host_display = None  # the Xvfb that weston runs in, with seat=True
        self._weston_log = os.path.join(self.folder.name, "weston.log")
        try:
            environment = self._base_environment()
            backend = "headless-backend.so"
            if seat:
                self.host_display = self._start_xvfb(size, 96)
                environment["DISPLAY"] = self.host_display
                backend = "x11-backend.so"
            command = ["weston", "--backend=" + backend, "--socket=" + self.wayland_display,
                       "--width=%d" % size[0], "--height=%d" % size[1], "--use-pixman",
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
                tail = "".join(self.weston_log().splitlines(True)[-30:])
            except OSError:
                tail = "(no log)\n"
            sys.stderr.write("weston ended by itself (status %s); the end of its log:\n%s" % (
                weston.returncode, tail))
        super().close()

    def _xwayland_display(self):
        try:
            with open(self._weston_log) as log:
                found = re.search(r"xserver listening on display :(\d+)", log.read())
        except OSError:
            return None
        return found.group(1) if found else None

    def program_environment(self, env=None):
        environment = super().program_environment(env=None)
        environment["WAYLAND_DISPLAY"] = self.wayland_display
        if self.display is None:
            environment.pop("DISPLAY", None)
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        return environment

    def _input(self, command):
        if self.host_display is None:
            raise AssertionError("a headless weston has no keyboard or pointer: Weston(seat=True)")
        environment = self._base_environment()
        environment["DISPLAY"] = self.host_display
        subprocess.run(command, env=environment, check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def key(self, *keys):
        self._input(["xdotool", "key", "--clearmodifiers"] + list(keys))

    def type_text(self, text):
        self._input(["xdotool", "type", "--delay", "20", text])

    def click(self, x, y, button=1):
        self._input(["xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button)])

    def screenshot(self, path):
        """The whole output through weston's screenshooter (allowed by weston --debug)."""
        before = set(os.listdir(self.folder.name))
        self.tool(["timeout", "30", "weston-screenshooter"])
        shot = wait_until("weston-screenshooter's picture", lambda: [
            name for name in set(os.listdir(self.folder.name)) - before
            if name.startswith("wayland-screenshot")])
        os.replace(os.path.join(self.folder.name, shot[0]), os.path.abspath(path))

    def weston_log(self):
        with open(self._weston_log, errors="replace") as log:
            return log.read()


def main():
    parser = argparse.ArgumentParser(description="Run a command on a private desktop.")
    parser.add_argument("--wm", default="openbox", choices=["openbox", "fluxbox", "xfwm4", "none"])
    parser.add_argument("--wait", metavar="TITLE", help="wait for a window with this title")
    parser.add_argument("--shot", metavar="OUT.png", help="screenshot once the window is there")
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()
    with Desktop(None if arguments.wm == "none" else arguments.wm) as d:
        program = d.start(arguments.command)
        window = None
        if arguments.wait:
            window = d.wait_for_window(arguments.wait)
            time.sleep(0.5)  # the first paint
        if arguments.shot:
            d.screenshot(arguments.shot, window)
        else:
            print("DISPLAY=%s; Ctrl+C ends it" % d.display, flush=True)
            try:
                program.wait()
            except KeyboardInterrupt:
                pass


if __name__ == "__main__":
    main()

"""Private X servers and reading what is on them.

An X server takes a display number by three things: its lock file /tmp/.X<n>-lock, its socket
/tmp/.X11-unix/X<n> and its abstract socket @/tmp/.X11-unix/X<n>. Xvfb binds its sockets before
it writes its lock file, and weston 10 takes the first display whose lock file is free: between
the two, weston would take a display whose abstract socket another server holds and crash once
Xwayland starts. So a private Xvfb here takes a display only when its lock file and both sockets
are free, from a range that weston's search from :0 does not reach, and names it through
-displayfd once it takes clients.

The keys of the tests come through XTEST (xdotool), not through the server's own keyboard. The
first key from the XTEST device switches the keyboard's source device, and the server tells
every client that the keyboard changed: a window manager then takes all its key bindings anew,
one binding after another (Openbox waits on the server after each), and a key of the manager's
own (Alt+F4) that comes meanwhile goes to the window instead. So a private Xvfb gets its first
XTEST key before any client is up.
"""

import os
import random
import re
import subprocess

from .processes import read_line, wait_until, STARTUP_SECONDS

FIRST_PRIVATE_DISPLAY = 100
LAST_PRIVATE_DISPLAY = 999


def _abstract_x_sockets():
    """The display numbers whose abstract socket someone holds (see /proc/net/unix)."""
    held = set()
    try:
        with open("/proc/net/unix") as table:
            for line in table:
                found = re.search(r"@/tmp/\.X11-unix/X(\d+)\s*$", line)
                if found:
                    held.add(int(found.group(1)))
    except OSError:
        pass
    return held


def _lock_held(number):
    """Whether /tmp/.X<n>-lock names a process that runs (a stale lock holds nothing)."""
    try:
        with open("/tmp/.X%d-lock" % number) as lock:
            pid = int(lock.read().strip() or "0")
    except FileNotFoundError:
        return False
    except (OSError, ValueError):
        return True  # being written, or not ours to judge
    if pid <= 0:
        return True
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


def display_free(number, abstract=None):
    """Whether no X server holds or is taking display :number."""
    abstract = _abstract_x_sockets() if abstract is None else abstract
    return (number not in abstract and not _lock_held(number)
            and not os.path.exists("/tmp/.X11-unix/X%d" % number))


def free_displays():
    """Free display numbers of the private range, in an order of their own for each caller,
    so that tests starting at once rarely try the same one."""
    abstract = _abstract_x_sockets()
    numbers = list(range(FIRST_PRIVATE_DISPLAY, LAST_PRIVATE_DISPLAY + 1))
    random.shuffle(numbers)
    return [n for n in numbers if display_free(n, abstract)]


def start_xvfb(processes, environment, size=(1280, 1024), dpi=96, depth=24, attempts=20):
    """A private Xvfb on a free display, once it takes clients: (":n", process).

    Another server may take the same free display a moment before this one does; Xvfb then
    ends at start, and the next free display is tried."""
    for number in free_displays()[:attempts]:
        r, w = os.pipe()
        process = processes.spawn(
            ["Xvfb", ":%d" % number, "-displayfd", str(w), "-screen", "0",
             "%dx%dx%d" % (size[0], size[1], depth), "-dpi", str(dpi), "-nolisten", "tcp",
             "-noreset"], environment, pass_fds=(w,))
        os.close(w)
        try:
            named = read_line(r, "Xvfb on :%d" % number)
        except RuntimeError:
            processes.stop(process)
            continue
        _switch_the_keyboard_to_xtest(":" + named, environment)
        return ":" + named, process
    raise RuntimeError("no free X display for a private Xvfb")


def _switch_the_keyboard_to_xtest(display_name, environment):
    """Shift pressed and let go through XTEST, with nobody to see it. By xdotool, in a process of
    its own: python3-xlib keeps the event numbers of an extension in state that every connection
    of the process shares, and a later connection to a server that numbers them otherwise (the
    Xwayland of weston after an Xvfb) fails."""
    subprocess.run(["xdotool", "key", "Shift_L"], env=dict(environment, DISPLAY=display_name),
                   check=True, timeout=60, stdout=subprocess.DEVNULL)


class XReader:
    """Reads windows and properties of one X server through python3-xlib."""

    def __init__(self, display_name):
        from Xlib import display as xdisplay  # Debian's python3-xlib

        def connect():
            try:
                return xdisplay.Display(display_name)
            except Exception:
                return None
        self.x = wait_until("the X server " + display_name, connect, STARTUP_SECONDS)

    def close(self):
        try:
            self.x.close()
        except Exception:
            pass

    @property
    def root(self):
        return self.x.screen().root.id

    def atom(self, name):
        return self.x.intern_atom(name)

    def property(self, window, name):
        from Xlib import X, error as xerror
        try:
            reply = self.x.create_resource_object("window", window).get_full_property(
                self.atom(name), X.AnyPropertyType)
        except (xerror.BadWindow, xerror.BadAtom):
            return None
        return None if reply is None else reply.value

    def atoms(self, window, name):
        """An ATOM[] property as atom names; [] when it is not set."""
        values = self.property(window, name)
        return [self.x.get_atom_name(value) for value in (values or [])]

    def cardinals(self, window, name):
        """A CARDINAL[] or INTEGER[] property as numbers; [] when it is not set."""
        return [int(value) for value in (self.property(window, name) or [])]

    def title(self, window):
        for name in ("_NET_WM_NAME", "WM_NAME"):
            value = self.property(window, name)
            if value is not None:
                return value.decode("utf-8", "replace") if isinstance(value, bytes) else value
        return None

    def manager_check_window(self):
        """The window on which a running EWMH manager names itself, or None."""
        values = self.cardinals(self.root, "_NET_SUPPORTING_WM_CHECK")
        if values and self.title(values[0]) is not None:
            return values[0]
        return None

    def client_windows(self, managed):
        """Every viewable client window, top-level first. Under a manager a client window is one
        that carries WM_STATE (the manager sets it on the windows it manages, and on no frame);
        without one, a titled window on the root."""
        from Xlib import X, error as xerror
        self.x.sync()
        found = []
        wm_state = self.atom("WM_STATE")

        def walk(window, depth):
            try:
                children = window.query_tree().children
            except xerror.BadWindow:
                return
            for child in children:
                try:
                    attributes = child.get_attributes()
                except xerror.BadWindow:
                    continue
                if attributes.map_state != X.IsViewable:
                    continue
                try:
                    if managed:
                        is_client = child.get_full_property(wm_state, X.AnyPropertyType)
                    else:
                        is_client = self.title(child.id) is not None
                except xerror.BadWindow:
                    continue
                if is_client:
                    found.append(child.id)
                elif managed or depth == 0:
                    walk(child, depth + 1)  # a frame of the window manager

        walk(self.x.screen().root, 0)
        return found

    def client_at(self, x, y):
        """The managed client window (with WM_STATE, inside its frame) that the X server has at
        (x, y) on the screen, or None."""
        from Xlib import X, error as xerror
        root = self.x.screen().root
        window = root
        wm_state = self.atom("WM_STATE")
        while True:
            try:
                child = window.translate_coords(root, x, y).child
                if not child:
                    return None
                if child.get_full_property(wm_state, X.AnyPropertyType):
                    return child.id
            except xerror.BadWindow:
                return None  # gone meanwhile
            window = child

    def compositing(self):
        """Whether a compositing manager draws the screen (it owns _NET_WM_CM_S0): then every
        window keeps its own pixels, and the screen shows them as the manager composes it."""
        return self.x.get_selection_owner(self.atom("_NET_WM_CM_S0")) != 0

    def shows_as_drawn(self, window, x, y, size=8):
        """Whether the screen shows the window's own pixels in a small square around (x, y): a
        compositing manager shows a window a while after it is mapped (it waits for a frame of
        it), and until then the screen there shows what lies under it."""
        from Xlib import X, error as xerror
        try:
            left, top, width, height = self.geometry(window)
        except xerror.BadWindow:
            return True  # gone: nothing left to wait for
        area = (max(x - size // 2, left), max(y - size // 2, top))
        area += (min(size, left + width - area[0]), min(size, top + height - area[1]))
        if area[2] <= 0 or area[3] <= 0:
            return True
        colours = 0x00ffffff
        try:
            own = self.x.create_resource_object("window", window).get_image(
                area[0] - left, area[1] - top, area[2], area[3], X.ZPixmap, colours)
        except xerror.BadMatch:
            return True  # not readable on its own (another depth): nothing to compare
        except xerror.BadWindow:
            return True
        screen = self.x.screen().root.get_image(area[0], area[1], area[2], area[3], X.ZPixmap,
                                                colours)
        return own.depth != screen.depth or own.data == screen.data

    def popup_windows(self):
        """Viewable override-redirect windows on the root: open menus, tooltips."""
        from Xlib import X, error as xerror
        self.x.sync()
        found = []
        for child in self.x.screen().root.query_tree().children:
            try:
                attributes = child.get_attributes()
            except xerror.BadWindow:
                continue
            if attributes.override_redirect and attributes.map_state == X.IsViewable:
                found.append(child.id)
        return found

    def geometry(self, window):
        """(x, y, width, height): the client area's top-left corner on the screen and size."""
        resource = self.x.create_resource_object("window", window)
        geometry = resource.get_geometry()
        origin = resource.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def focused_window(self):
        """The window that has the keyboard (the X input focus), or 0 for none."""
        self.x.sync()
        focus = self.x.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def watch_properties(self, window):
        from Xlib import X
        self.x.create_resource_object("window", window).change_attributes(
            event_mask=X.PropertyChangeMask)
        self.x.sync()

    def written_properties(self, window):
        """The names of the window's properties written since watch_properties, in order."""
        from Xlib import X
        self.x.sync()
        names = []
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == X.PropertyNotify and event.window.id == window:
                names.append(self.x.get_atom_name(event.atom))
        return names

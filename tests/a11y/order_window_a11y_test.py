#!/usr/bin/python3
"""The order window as a screen reader reads it.

The real program runs on its own X server (Xvfb) with its own D-Bus session bus and the
accessibility bus of at-spi2-core; this test reads the program's accessibility tree through
AT-SPI with pyatspi, as Orca does, and types with xdotool as the buyer does.

    order_window_a11y_test.py PROGRAM [unittest arguments]

Run it with Debian's /usr/bin/python3: pyatspi and GObject introspection come from the
Debian packages python3-pyatspi, gir1.2-atspi-2.0 and python3-gi. Every process it starts
runs in a process group of its own and is stopped at the end, whatever the outcome.
"""

import ctypes
import decimal
import os
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None  # the program under test, from the command line
pyatspi = None  # imported once the private buses are up: it connects as it loads
GLib = None
SESSION = None

# The build's prices as it was configured with them (the test's environment, set by CMake).
UNIT_PRICE = decimal.Decimal(os.environ.get("ZENTROVA_UNIT_PRICE", "0"))
SOURCE_CODE_PRICE = decimal.Decimal(os.environ.get("ZENTROVA_SOURCE_CODE_PRICE", "25"))


def dollars(amount):
    """An amount as the window shows it: "$1,234.50"."""
    return "${:,.2f}".format(amount)


def short_dollars(amount):
    """The source-code offer's short form: "$25", or "$19.95" with cents."""
    return "${:,}".format(int(amount)) if amount == int(amount) else dollars(amount)


STARTUP_SECONDS = 30
STEP_SECONDS = 15  # for the tree or the focus to follow a key

# The sixteen text boxes: accessible name, starting text, enabled at start.
INPUT_FIELDS = [
    ("Company", "Company", True),
    ("First name", "First Name", True),
    ("Last name", "Last Name", True),
    ("CompuServe, AOL, Internet or MCI Mail address",
     "Compuserve, AOL, Internet, or MCI Mail Address (If Member)", True),
    ("Address", "Address", True),
    ("City", "City", True),
    ("State or country", "State/Country", True),
    ("Zip code", "Zip", True),
    ("Day phone with area code", "Day Phone With Area Code", True),
    ("Fax phone with area code", "Fax Phone With Area Code", True),
    ("Number of copies", "", True),
    ("Name as it appears on the credit card", "Name As It Appears On Credit Card", False),
    ("Credit card number", "Credit Card Number", False),
    ("Credit card expiration date", "Card Expiration", False),
    ("Note", "For Credit Card orders, Visit ", True),  # then the service's web address
    ("Comments, suggestions, bugs", "Comments, Suggestions, Bugs?", True),
]

# The seven option buttons in their two groups.
OPTION_BUTTONS = [
    ("Delivery on 3.5 inch diskette", "Delivery as"),
    ("Delivery on 5.25 inch diskette", "Delivery as"),
    ("Delivery by Internet e-mail", "Delivery as"),
    ("Pay by check", "Payment method"),
    ("Pay by other means", "Payment method"),
    ("Pay by VISA", "Payment method"),
    ("Pay by MasterCard", "Payment method"),
]

# The command buttons and their access keys.
COMMAND_BUTTONS = [
    ("Print the order form", "p"),
    ("Cancel", "c"),
    ("Credit card order service information", None),
    ("Exit", "e"),
]

AMOUNTS = ["Price", "Sales tax", "Source code charge", "Total"]

# The Tab key's round through the window, from Company, by accessible name.
TAB_ROUND = [
    "First name", "Last name", "CompuServe, AOL, Internet or MCI Mail address", "Address",
    "City", "State or country", "Zip code", "Day phone with area code",
    "Fax phone with area code", "Delivery on 3.5 inch diskette",
    "Delivery on 5.25 inch diskette", "Delivery by Internet e-mail", "Number of copies",
    # leaving the number of copies asks the two questions
    "Pay by check", "Pay by other means", "Pay by VISA", "Pay by MasterCard", "Note",
    "Comments, suggestions, bugs", "Print the order form", "Cancel",
    "Credit card order service information", "Exit", "Company",
]


def wait_for(what, condition, seconds=STEP_SECONDS):
    """condition()'s first true value, checked until the time runs out."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def read_line(fd, what):
    """The first line written to a pipe, as the X server and the bus report where they are."""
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


LIBC = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36


def die_with_parent():
    """In a started process: should this test be killed outright, the process goes too."""
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


class PrivateSession:
    """An X server, a session bus and the accessibility bus for this test alone."""

    def __init__(self):
        self.groups = []  # process groups started here
        self.folder = tempfile.TemporaryDirectory(prefix="zentrova-a11y-")  # runtime files
        # What the servers and the program say, kept beside the test for a failure's reader.
        self.log = open("order_window_a11y_test.log", "wb")

    def spawn(self, command, env=None, pass_fds=()):
        process = subprocess.Popen(command, env=env, pass_fds=pass_fds,
                                   stdin=subprocess.DEVNULL, stdout=self.log,
                                   stderr=subprocess.STDOUT, start_new_session=True,
                                   preexec_fn=die_with_parent)
        self.groups.append(process)
        return process

    def start(self):
        # Processes that the buses start and leave behind come to this test to be reaped.
        LIBC.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        for inherited in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            os.environ.pop(inherited, None)
        environment = dict(os.environ)
        environment["XDG_RUNTIME_DIR"] = self.folder.name
        os.environ["XDG_RUNTIME_DIR"] = self.folder.name
        # -displayfd: the server picks a free display and names it once it accepts clients.
        r, w = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                    "-dpi", "96", "-nolisten", "tcp"], env=environment, pass_fds=(w,))
        os.close(w)
        os.environ["DISPLAY"] = ":" + read_line(r, "Xvfb")

        r, w = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % w],
                   env=dict(os.environ), pass_fds=(w,))
        os.close(w)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = read_line(r, "dbus-daemon")

        # The accessibility bus, as a desktop session starts it; the registry daemon comes
        # up on it when the first application registers.
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                   env=dict(os.environ))
        wait_for("the accessibility bus", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0,
            STARTUP_SECONDS)

    def stop(self):
        for process in reversed(self.groups):
            stop_group(process)
        reap_orphans()
        started = {process.pid for process in self.groups}
        leftovers = [pid for pid, group in processes_by_group().items() if group in started]
        self.log.close()
        self.folder.cleanup()
        return leftovers


def processes_by_group():
    """The running processes (zombies not counted) and their process groups."""
    groups = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue  # gone meanwhile
            if fields[0] != "Z":
                groups[int(entry)] = int(fields[2])  # state, parent, then the group
    return groups


def reap_orphans():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def group_running(group):
    return group in processes_by_group().values()


def stop_group(process):
    """Ends a process and everything it started in its group: politely, then by force."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 5
        while group_running(process.pid) and time.monotonic() < deadline:
            process.poll()  # reaps the leader, our own child
            reap_orphans()
            time.sleep(0.05)
        if not group_running(process.pid):
            break
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        pass


def stop_on_terminate(signum, _frame):
    """Told to stop (as by a test driver's timeout): stop everything started, then end."""
    SESSION.stop()
    os._exit(128 + signum)


def setUpModule():
    global SESSION, pyatspi, GLib
    SESSION = PrivateSession()
    signal.signal(signal.SIGTERM, stop_on_terminate)
    signal.signal(signal.SIGINT, stop_on_terminate)
    try:
        SESSION.start()
        import pyatspi as module  # Debian's python3-pyatspi
        from gi.repository import GLib as glib
        pyatspi, GLib = module, glib
    except BaseException:
        SESSION.stop()
        raise


def tearDownModule():
    leftovers = SESSION.stop()
    if leftovers:
        raise AssertionError("processes left running: %s" % leftovers)


def descendants(accessible):
    found = []
    for child in accessible:
        if child is not None:
            found.append(child)
            found.extend(descendants(child))
    return found


def keyboard_window():
    """The X window that has the keyboard, if any."""
    return xdotool("getwindowfocus", must_succeed=False)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def text_of(accessible):
    """The text that a screen reader reads from an object's text interface, if it has one."""
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def xdotool(*arguments, must_succeed=True, seconds=STEP_SECONDS):
    result = subprocess.run(["xdotool", *arguments], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=seconds, text=True)
    if must_succeed and result.returncode != 0:
        raise AssertionError("xdotool %s failed: %s" % (" ".join(arguments), result.stderr))
    return result.stdout.strip()


class OrderWindowThroughAtSpi(unittest.TestCase):
    """Each test starts the program afresh and ends it."""

    def setUp(self):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.program = SESSION.spawn([PROGRAM], env=environment)
        self.addCleanup(stop_group, self.program)
        self.x_window = self.wait_for_x_window("Order Form")
        self.window = wait_for("the order window in the accessibility tree",
                               self.order_window, STARTUP_SECONDS)
        self.objects = descendants(self.window)

    # --- finding things as a screen reader does ---------------------------------------------

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.program.pid:
                    return app
            except Exception:
                continue  # an application that went away meanwhile
        return None

    def windows(self):
        app = self.application()
        try:
            return [w for w in app if w is not None] if app is not None else []
        except GLib.GError:
            return []  # a window went away while being listed

    def order_window(self):
        for window in self.windows():
            if window.name == "Order form" and window.childCount > 0:
                return window
        return None

    def wait_for_x_window(self, title):
        window = xdotool("search", "--sync", "--onlyvisible", "--name", "^%s$" % title,
                         seconds=STARTUP_SECONDS).splitlines()[0]
        wait_for("the keyboard in " + title, lambda: keyboard_window() == window)
        return window

    def find(self, name, roles):
        matches = [o for o in self.objects if o.name == name and o.getRole() in roles]
        self.assertEqual(len(matches), 1, "%d objects %r of role %s" % (
            len(matches), name, " or ".join(str(role) for role in roles)))
        return matches[0]

    def focused(self):
        focused = [o for o in self.objects if has_state(o, pyatspi.STATE_FOCUSED)]
        return focused[0].name if len(focused) == 1 else None

    def amount(self, name):
        """An amount label: its name is the amount's, maybe followed by the amount."""
        matches = [o for o in self.objects if o.getRole() == pyatspi.ROLE_LABEL
                   and (o.name == name or o.name.startswith(name + " "))]
        self.assertEqual(len(matches), 1, "%d amount labels %r" % (len(matches), name))
        return matches[0]

    def amount_shown(self, name):
        """What a screen reader can say of an amount beyond its name: the label's text, its
        description, or what its name adds to the amount's name."""
        label = self.amount(name)
        said = [text_of(label) or "", label.description or "", label.name[len(name):]]
        return " ".join(part.strip() for part in said if part.strip())

    def amounts_shown(self):
        return {name: self.amount_shown(name) for name in AMOUNTS}

    def answer_question(self, question, key):
        """Waits for a question's message box, checks that it reads as one, and answers it."""
        def box():
            for window in self.windows():
                try:
                    labels = [o for o in descendants(window)
                              if o.getRole() == pyatspi.ROLE_LABEL]
                    if any(o.name == question or text_of(o) == question for o in labels):
                        return window
                except GLib.GError:
                    continue  # a box that is closing: its objects are going away
            return None
        window = wait_for("the question " + question, box)
        self.assertIn(window.getRole(), [pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT])
        buttons = {o.name for o in descendants(window) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        self.assertTrue({"Yes", "No"} <= {b.replace("&", "") for b in buttons}, buttons)
        self.wait_for_keyboard_away_from_order_window()
        xdotool("key", key)
        wait_for("the message box to close", lambda: box() is None)

    def wait_for_keyboard_away_from_order_window(self):
        wait_for("a message box with the keyboard",
                 lambda: keyboard_window() not in ("", self.x_window))

    # --- the tests ----------------------------------------------------------------------

    def test_every_input_field_is_there_with_its_name_role_and_text(self):
        fields = [o for o in self.objects
                  if o.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]
        self.assertEqual(sorted(o.name for o in fields),
                         sorted(name for name, _, _ in INPUT_FIELDS))
        for name, starting_text, enabled in INPUT_FIELDS:
            with self.subTest(field=name):
                field = self.find(name, [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY])
                self.assertTrue(text_of(field).startswith(starting_text), text_of(field))
                if not starting_text:
                    self.assertEqual(text_of(field), "")
                self.assertTrue(has_state(field, pyatspi.STATE_EDITABLE))
                # The card fields are disabled until VISA or MasterCard is chosen.
                self.assertEqual(has_state(field, pyatspi.STATE_ENABLED), enabled)
                self.assertEqual(has_state(field, pyatspi.STATE_SENSITIVE), enabled)
                self.assertFalse(has_state(field, pyatspi.STATE_MULTI_LINE))

    def test_every_option_button_is_there_in_its_group_and_unselected(self):
        options = [o for o in self.objects if o.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        self.assertEqual(sorted(o.name for o in options),
                         sorted(name for name, _ in OPTION_BUTTONS))
        for name, group in OPTION_BUTTONS:
            with self.subTest(option=name):
                option = self.find(name, [pyatspi.ROLE_RADIO_BUTTON])
                self.assertEqual(option.parent.name, group)
                self.assertFalse(has_state(option, pyatspi.STATE_CHECKED))
                self.assertTrue(has_state(option, pyatspi.STATE_FOCUSABLE))

    def test_every_command_button_is_there_with_its_access_key(self):
        buttons = [o for o in self.objects if o.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.assertEqual(sorted(o.name for o in buttons),
                         sorted(name for name, _ in COMMAND_BUTTONS))
        for name, key in COMMAND_BUTTONS:
            with self.subTest(button=name):
                button = self.find(name, [pyatspi.ROLE_PUSH_BUTTON])
                self.assertTrue(has_state(button, pyatspi.STATE_FOCUSABLE))
                action = button.queryAction()
                self.assertIn("Press", [action.getName(i) for i in range(action.nActions)])
                if key:
                    bindings = " ".join(action.getKeyBinding(i) for i in range(action.nActions))
                    self.assertIn("alt+" + key, bindings.lower())

    def test_the_four_amounts_are_there_and_empty_at_start(self):
        for name in AMOUNTS:
            with self.subTest(amount=name):
                self.amount(name)
                self.assertEqual(self.amount_shown(name), "")

    def test_the_fixed_texts_can_be_read(self):
        for name, words in [("About Zentrova!", "Zentrova! is pure source code"),
                            ("Source code offer", "order the source codes today at only "
                             + short_dollars(SOURCE_CODE_PRICE)),
                            ("Credit card order service", "Click the button below!")]:
            with self.subTest(label=name):
                label = self.find(name, [pyatspi.ROLE_LABEL])
                said = " ".join([label.name, label.description or "", text_of(label) or ""])
                self.assertIn(words, " ".join(said.split()))

    def test_the_amounts_read_their_values_after_the_questions(self):
        xdotool("key", *["Tab"] * 13)  # Company to the number of copies
        wait_for("the focus in the number of copies",
                 lambda: self.focused() == "Number of copies")
        xdotool("type", "3")
        copies = self.find("Number of copies", [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY])
        wait_for("the typed copies", lambda: text_of(copies) == "3")
        xdotool("key", "Tab")
        self.answer_question("Do You Live In New York", "alt+n")
        self.answer_question("Would you like to purchase the Source Code?", "alt+y")
        # Not in New York: no tax; the source code: its charge in the total.
        price = 3 * UNIT_PRICE
        expected = {"Price": dollars(price), "Sales tax": "",
                    "Source code charge": dollars(SOURCE_CODE_PRICE)[1:],
                    "Total": dollars(price + SOURCE_CODE_PRICE)}
        try:
            wait_for("the amounts", lambda: self.amounts_shown() == expected)
        except AssertionError:
            pass  # the comparison below tells what a screen reader hears instead
        self.assertEqual(self.amounts_shown(), expected)

    def test_the_focus_moves_as_tab_is_pressed(self):
        self.assertEqual(self.focused(), "Company")
        for expected in TAB_ROUND:
            previous = self.focused()
            xdotool("key", "Tab")
            if previous == "Number of copies":
                self.answer_question("Do You Live In New York", "Return")
                self.answer_question("Would you like to purchase the Source Code?", "Return")
            wait_for("the focus to move from %s to %s (it is in %s)"
                     % (previous, expected, self.focused()),
                     lambda: self.focused() == expected)

    def test_shift_tab_moves_the_focus_back(self):
        for expected in ["Exit", "Credit card order service information", "Cancel",
                         "Print the order form", "Comments, suggestions, bugs", "Note"]:
            xdotool("key", "shift+Tab")
            wait_for("the focus back in " + expected, lambda: self.focused() == expected)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    unittest.main()

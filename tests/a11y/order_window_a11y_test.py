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

import decimal
import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as zd  # noqa: E402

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


STARTUP_SECONDS = zd.STARTUP_SECONDS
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


def setUpModule():
    global SESSION, pyatspi, GLib
    # Processes that the buses start and leave behind come to this test to be reaped.
    zd.reap_orphans_here()
    # What the servers and the program say, kept beside the test for a failure's reader.
    SESSION = zd.Desktop(None, xterm=False, accessibility=True,
                         log_path=os.path.abspath("order_window_a11y_test.log"))
    signal.signal(signal.SIGTERM, stop_on_terminate)
    signal.signal(signal.SIGINT, stop_on_terminate)
    try:
        # This test reads the tree and types on the session's display and bus.
        environment = SESSION.program_environment()
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = environment[name]
        for name in ("AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)
        import pyatspi as module  # Debian's python3-pyatspi
        from gi.repository import GLib as glib
        pyatspi, GLib = module, glib
    except BaseException:
        stop_session()
        raise


def stop_session():
    """Stops everything the session started; what is left running."""
    leftovers = SESSION.close()
    SESSION.folder.cleanup()
    return leftovers


def stop_on_terminate(signum, _frame):
    """Told to stop (as by a test driver's timeout): stop everything started, then end."""
    stop_session()
    os._exit(128 + signum)


def tearDownModule():
    leftovers = stop_session()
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
        self.program = SESSION.start([PROGRAM], env={
            "QT_QPA_PLATFORM": "xcb", "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(zd.stop_group, self.program)
        self.x_window = self.wait_for_x_window("Order Form")
        self.window = zd.wait_until("the order window in the accessibility tree",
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
        zd.wait_until("the keyboard in " + title, lambda: keyboard_window() == window)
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
        window = zd.wait_until("the question " + question, box)
        self.assertIn(window.getRole(), [pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT])
        buttons = {o.name for o in descendants(window) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        self.assertTrue({"Yes", "No"} <= {b.replace("&", "") for b in buttons}, buttons)
        self.wait_for_keyboard_away_from_order_window()
        xdotool("key", key)
        zd.wait_until("the message box to close", lambda: box() is None)

    def wait_for_keyboard_away_from_order_window(self):
        zd.wait_until("a message box with the keyboard",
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
        zd.wait_until("the focus in the number of copies",
                 lambda: self.focused() == "Number of copies")
        xdotool("type", "3")
        copies = self.find("Number of copies", [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY])
        zd.wait_until("the typed copies", lambda: text_of(copies) == "3")
        xdotool("key", "Tab")
        self.answer_question("Do You Live In New York", "alt+n")
        self.answer_question("Would you like to purchase the Source Code?", "alt+y")
        # Not in New York: no tax; the source code: its charge in the total.
        price = 3 * UNIT_PRICE
        expected = {"Price": dollars(price), "Sales tax": "",
                    "Source code charge": dollars(SOURCE_CODE_PRICE)[1:],
                    "Total": dollars(price + SOURCE_CODE_PRICE)}
        try:
            zd.wait_until("the amounts", lambda: self.amounts_shown() == expected)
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
            zd.wait_until("the focus to move from %s to %s (it is in %s)"
                     % (previous, expected, self.focused()),
                     lambda: self.focused() == expected)

    def test_shift_tab_moves_the_focus_back(self):
        for expected in ["Exit", "Credit card order service information", "Cancel",
                         "Print the order form", "Comments, suggestions, bugs", "Note"]:
            xdotool("key", "shift+Tab")
            zd.wait_until("the focus back in " + expected, lambda: self.focused() == expected)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    unittest.main()

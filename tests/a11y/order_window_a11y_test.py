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
import re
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
WEB_ADDRESS = os.environ.get("ZENTROVA_SERVICE_WEB_ADDRESS", "www.palvarin.example.com")


def dollars(amount):
    """An amount as the window shows it: "$1,234.50"."""
    return "${:,.2f}".format(amount)


def short_dollars(amount):
    """The source-code offer's short form: "$25", or "$19.95" with cents."""
    return "${:,}".format(int(amount)) if amount == int(amount) else dollars(amount)


STARTUP_SECONDS = zd.STARTUP_SECONDS
STEP_SECONDS = 15  # for the tree or the focus to follow a key

# Every control is named by the text the window shows on it or beside it.
ORIGINAL = "For Credit Card orders, Visit " + WEB_ADDRESS
COPIES = "Number  Of Copies"  # the label beside the number of copies, two blanks and all

# The sixteen text boxes: accessible name (the starting text, which says what belongs in the
# box; for the number of copies its label), starting text, enabled at start.
INPUT_FIELDS = [
    ("Company", "Company", True),
    ("First Name", "First Name", True),
    ("Last Name", "Last Name", True),
    ("Compuserve, AOL, Internet, or MCI Mail Address (If Member)",
     "Compuserve, AOL, Internet, or MCI Mail Address (If Member)", True),
    ("Address", "Address", True),
    ("City", "City", True),
    ("State/Country", "State/Country", True),
    ("Zip", "Zip", True),
    ("Day Phone With Area Code", "Day Phone With Area Code", True),
    ("Fax Phone With Area Code", "Fax Phone With Area Code", True),
    (COPIES, "", True),
    ("Name As It Appears On Credit Card", "Name As It Appears On Credit Card", False),
    ("Credit Card Number", "Credit Card Number", False),
    ("Card Expiration", "Card Expiration", False),
    (ORIGINAL, ORIGINAL, True),
    ("Comments, Suggestions, Bugs?", "Comments, Suggestions, Bugs?", True),
]

# The seven option buttons by their captions, in their two frames.
OPTION_BUTTONS = [
    ("3.5", "Delivery As:"),
    ("5.25", "Delivery As:"),
    ("Internet E-Mail ", "Delivery As:"),
    ("Check", "Payment Method"),
    ("Other", "Payment Method"),
    ("VISA", "Payment Method"),
    ("MasterCard", "Payment Method"),
]

# The command buttons by their captions without the "&", and their access keys.
COMMAND_BUTTONS = [
    ("Print", "p"),
    ("Cancel", "c"),
    ("Credit Card Info!", None),
    ("Exit", "e"),
]

# The amounts stand right of these captions, on their lines.
AMOUNT_CAPTIONS = ["Number  Of Copies", "New YorkSales Tax ", "Source Code:", "Total"]

# The Tab key's round through the window, from Company, by accessible name.
TAB_ROUND = [
    "First Name", "Last Name", "Compuserve, AOL, Internet, or MCI Mail Address (If Member)",
    "Address", "City", "State/Country", "Zip", "Day Phone With Area Code",
    "Fax Phone With Area Code", "3.5", "5.25", "Internet E-Mail ", COPIES,
    # leaving the number of copies asks the two questions
    "Check", "Other", "VISA", "MasterCard", ORIGINAL, "Comments, Suggestions, Bugs?", "Print",
    "Cancel", "Credit Card Info!", "Exit", "Company",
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


def extents(accessible):
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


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
            if window.name == "Order Form" and window.childCount > 0:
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

    def amount(self, caption):
        """The amount label on a caption's line: the nearest label to its right in the same
        panel, as a screen reader's user finds it reading the line."""
        beside = self.find(caption, [pyatspi.ROLE_LABEL])
        box = extents(beside)
        middle = box.y + box.height / 2

        def on_the_line(label):
            other = extents(label)
            # "Total" and its amount share a pixel column: beyond the caption's middle.
            return (other.x > box.x + box.width / 2 and
                    other.y <= middle <= other.y + other.height)
        right = [o for o in beside.parent
                 if o.getRole() == pyatspi.ROLE_LABEL and on_the_line(o)]
        self.assertTrue(right, "no label right of " + caption)
        return min(right, key=lambda label: extents(label).x)

    def amount_shown(self, caption):
        """What a screen reader reads of an amount: its name, which is its text, and nothing
        besides."""
        label = self.amount(caption)
        self.assertEqual(label.description or "", "")
        self.assertEqual((text_of(label) or label.name).strip(), label.name.strip())
        return label.name.strip()

    def amounts_shown(self):
        return {caption: self.amount_shown(caption) for caption in AMOUNT_CAPTIONS}

    def answer_question(self, question, key):
        """Waits for a question's message box, checks that it reads as one, and answers it.
        A box that was answered is kept hidden for a while (QtMessageBoxService): only a box
        on the screen counts."""
        def box():
            for window in self.windows():
                try:
                    if not window.getState().contains(pyatspi.STATE_SHOWING):
                        continue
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
        for caption in AMOUNT_CAPTIONS:
            with self.subTest(amount=caption):
                self.assertEqual(self.amount_shown(caption), "")

    def test_the_fixed_texts_are_read_by_their_own_words(self):
        for words in ["Zentrova! is pure source code",
                      "order the source codes today at only " + short_dollars(SOURCE_CODE_PRICE),
                      "Need Someone to handle your Credit Card Orders CHEAP???! Click the button "
                      "below!", "No C.O.D. Orders",
                      os.environ.get("ZENTROVA_COPYRIGHT_NOTICE", "Copyright")]:
            with self.subTest(words=words):
                labels = [o for o in self.objects if o.getRole() == pyatspi.ROLE_LABEL
                          and words in " ".join(o.name.split())]
                self.assertEqual(len(labels), 1, words)
                self.assertEqual(labels[0].description or "", "")

    def test_nothing_is_a_window_but_the_window_and_nothing_is_described(self):
        self.assertEqual(self.window.getRole(), pyatspi.ROLE_FRAME)
        self.assertEqual(self.window.description or "", "")
        for accessible in self.objects:
            with self.subTest(name=accessible.name, role=accessible.getRoleName()):
                self.assertNotIn(accessible.getRole(), [pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW])
                self.assertEqual(accessible.description or "", "")

    def test_the_amounts_read_their_values_after_the_questions(self):
        xdotool("key", *["Tab"] * 13)  # Company to the number of copies
        zd.wait_until("the focus in the number of copies", lambda: self.focused() == COPIES)
        xdotool("type", "3")
        copies = self.find(COPIES, [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY])
        zd.wait_until("the typed copies", lambda: text_of(copies) == "3")
        xdotool("key", "Tab")
        self.answer_question("Do You Live In New York", "alt+n")
        self.answer_question("Would you like to purchase the Source Code?", "alt+y")
        # Not in New York: no tax; the source code: its charge in the total.
        price = 3 * UNIT_PRICE
        expected = dict(zip(AMOUNT_CAPTIONS, [dollars(price), "", dollars(SOURCE_CODE_PRICE)[1:],
                                              dollars(price + SOURCE_CODE_PRICE)]))
        try:
            zd.wait_until("the amounts", lambda: self.amounts_shown() == expected)
        except AssertionError:
            pass  # the comparison below tells what a screen reader hears instead
        self.assertEqual(self.amounts_shown(), expected)

    def test_the_notice_carries_its_new_words_when_it_shows(self):
        # A screen reader reads the notice when it is shown, by the name it keeps: the name it
        # read last, read again when the program says that the name changed (as Orca does,
        # through libatspi's cache). The new words must be its name by the time it shows: 3
        # copies, then 35 instead.
        kept = []  # the notice's name as last read on a name change
        heard = []  # the name kept when it showed
        rounds = ["35"]
        order_window = self.x_window

        def press_when_asked():
            # The question box has the keyboard: Yes.
            if keyboard_window() in ("", order_window):
                return True  # asked again
            xdotool("key", "Return")
            return False

        def heard_event(event):
            role = event.source.getRole()
            if event.type == "object:property-change:accessible-name":
                if role == pyatspi.ROLE_NOTIFICATION:
                    kept.append(event.source.name)
            elif not event.detail1:
                return
            elif role in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                GLib.timeout_add(50, press_when_asked)
            elif role == pyatspi.ROLE_NOTIFICATION:
                heard.append(kept[-1] if kept else None)
                if rounds:
                    # Back to the number of copies (Shift+Tab from "Check"), which selects its
                    # text, and the next number over it.
                    xdotool("key", "shift+Tab")
                    xdotool("type", rounds.pop(0))
                    xdotool("key", "Tab")
                else:
                    pyatspi.Registry.stop()

        def give_up():
            pyatspi.Registry.stop()
            return False

        events = ["object:state-changed:showing", "object:property-change:accessible-name"]
        pyatspi.Registry.registerEventListener(heard_event, *events)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, heard_event, *events)
        xdotool("key", *["Tab"] * 13)  # Company to the number of copies
        zd.wait_until("the focus in the number of copies", lambda: self.focused() == COPIES)
        xdotool("type", "3")
        xdotool("key", "Tab")
        GLib.timeout_add_seconds(STARTUP_SECONDS, give_up)
        pyatspi.Registry.start()
        # The number of copies in the words heard: "Number Of Copies 35 $0.00. ...".
        words = re.compile(re.escape(COPIES.replace("  ", " ")) + r" (\d+) ")
        copies = [(words.match(name or "") or [None, name])[1] for name in heard]
        self.assertEqual(copies, ["3", "35"], heard)

    def test_the_focus_moves_as_tab_is_pressed(self):
        self.assertEqual(self.focused(), "Company")
        for expected in TAB_ROUND:
            previous = self.focused()
            xdotool("key", "Tab")
            if previous == COPIES:
                self.answer_question("Do You Live In New York", "Return")
                self.answer_question("Would you like to purchase the Source Code?", "Return")
            zd.wait_until("the focus to move from %s to %s (it is in %s)"
                     % (previous, expected, self.focused()),
                     lambda: self.focused() == expected)

    def test_shift_tab_moves_the_focus_back(self):
        for expected in ["Exit", "Credit Card Info!", "Cancel", "Print",
                         "Comments, Suggestions, Bugs?", ORIGINAL]:
            xdotool("key", "shift+Tab")
            zd.wait_until("the focus back in " + expected, lambda: self.focused() == expected)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    unittest.main()

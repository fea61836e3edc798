"""Focus and keys of the real program on real desktops.

The program runs on a private X server under a real window manager, with an xterm open beside
it as the buyer's other program, and prints to a private print server. Everything is done
through the X server as the buyer does it (xdotool: keys, clicks on controls, on the xterm and
on the window's title bar); the test never activates or focuses a window itself, so the window
manager and the program alone decide where the keyboard goes. What the buyer typed is read
back from the printed order form.

    focus_test.py PROGRAM WM [unittest arguments]      WM: a manager of zentrova_desktop.MANAGERS
"""

import decimal
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as desktop  # noqa: E402

PROGRAM = None
WM = None

ORIGINAL = "For Credit Card orders, Visit "

# The build's prices as it was configured with them (the test's environment, set by CMake).
UNIT_PRICE = decimal.Decimal(os.environ.get("ZENTROVA_UNIT_PRICE", "0"))
SOURCE_CODE_PRICE = decimal.Decimal(os.environ.get("ZENTROVA_SOURCE_CODE_PRICE", "25"))
SALES_TAX_PERCENT = decimal.Decimal(os.environ.get("ZENTROVA_SALES_TAX_PERCENT", "8"))
CENT = decimal.Decimal("0.01")


def expected_total(copies, new_york, source_code):
    """The total the form prints, as "$1,234.50": the price, the tax on it to the cent (half a
    cent up) when the buyer lives in New York, and the source code when bought."""
    price = copies * UNIT_PRICE
    total = price + (SOURCE_CODE_PRICE if source_code else 0)
    if new_york:
        total += (price * SALES_TAX_PERCENT / 100).quantize(CENT, decimal.ROUND_HALF_UP)
    return "${:,.2f}".format(total)


def pixels(twips):
    return (2 * twips + 15) // 30  # as the window places its controls


def in_panel(left, top, width, height):
    """A control of the panel Label3D1 (at 45, 75 twips, with a 2-pixel sunken border), as a
    rectangle in the client area of the order window."""
    return (pixels(45) + 2 + pixels(left), pixels(75) + 2 + pixels(top), pixels(width),
            pixels(height))


def on_window(left, top, width, height):
    return (pixels(left), pixels(top), pixels(width), pixels(height))


CONTROLS = {
    "Company": in_panel(120, 120, 5652, 285),
    "Zip": in_panel(4200, 1080, 1572, 285),
    "Text1": in_panel(4080, 1680, 492, 288),
    "Original": in_panel(120, 4440, 5652, 372),
    "PrintReorder": in_panel(4920, 5265, 840, 375),
    "Command1": on_window(6195, 5100, 2190, 510),
}


# Answers typed ahead: the Tab that leaves the number of copies and an answer to each question,
# 2 ms apart, faster than the first question shows; the letter that gives the same answer again
# where a box waits for it (see the case); and the answer.
TYPED_AHEAD = (
    ("Return", "y", True),
    ("y", "y", True),
    ("n", "n", False),
)


class FocusOnARealDesktop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.printer = desktop.PrintServer()

    @classmethod
    def tearDownClass(cls):
        cls.printer.stop()

    def setUp(self):
        self.desk = desktop.Desktop(WM)
        self.addCleanup(self.desk.__exit__, None, None, None)
        self.start_program()

    def start_program(self):
        self.program = self.desk.start([PROGRAM], env=self.printer.environment())
        self.order = self.desk.wait_for_window("Order Form")
        self.wait_for_keyboard_in(self.order, "the order window at start")
        self.origin = self.desk.client_origin(self.order)

    def tearDown(self):
        shots = os.environ.get("ZENTROVA_DESKTOP_SHOTS")
        if shots:  # what the screen showed at the end, for a look at a failure
            self.desk.screenshot(os.path.join(shots, "%s-%s.png" % (WM, self._testMethodName)))
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait(10)

    # --- the buyer's hands ---------------------------------------------------------------

    def click_control(self, name, where=0.5, button=1):
        """A click into the control, at where (0 to 1) of its width, half-way down."""
        left, top, width, height = CONTROLS[name]
        self.desk.click(self.origin[0] + left + int(width * where),
                        self.origin[1] + top + height // 2, button)

    def click_other_program(self):
        x, y, width, height = self.desk.frame_rect(self.desk.xterm_window)
        self.desk.click(x + width // 2, y + height // 2)
        self.wait_for_keyboard_in(self.desk.xterm_window, "the xterm after a click on it")

    def click_title_bar(self):
        """Back to the order window the way the buyer does it, without touching a control."""
        x, y, width, _ = self.desk.frame_rect(self.order)
        # Neither this click nor the next makes a double click on the title, which would shade
        # or maximise the window.
        time.sleep(0.8)
        self.desk.click(x + width // 2, y + (self.origin[1] - y) // 2)
        self.wait_for_keyboard_in(self.order, "the order window after a click on its title")
        time.sleep(0.8)

    def wait_for_keyboard_in(self, window, what):
        self.desk.wait_until(what, lambda: self.desk.focused_window() == window, 10)

    def answer(self, title, *keys):
        """Waits for the question with this title to have the keyboard, then presses keys."""
        box = self.desk.wait_for_window(title, 10)
        self.wait_for_keyboard_in(box, "the question " + repr(title))
        self.desk.key(*keys)
        return box

    def expect_keyboard_back_in_order_window(self, after):
        """The keyboard comes back and stays: a window manager that hands it elsewhere a moment
        later fails here."""
        self.wait_for_keyboard_in(self.order, "the order window after " + after)
        time.sleep(0.5)
        self.assertEqual(self.desk.focused_window(), self.order,
                         "the keyboard left the order window after " + after)

    def print_order_form(self, press=None):
        """Enter prints from any text box (or press() does); the printed form as lines."""
        before = len(self.printer.documents())
        if press is None:
            self.desk.key("Return")
        else:
            press()
        documents = self.desk.wait_until(
            "the printed order form", lambda: self.printer.documents()[before:] or None, 20)
        path = documents[0]
        size = -1
        while size != os.path.getsize(path):  # until the server has all of it
            size = os.path.getsize(path)
            time.sleep(0.2)
        with open(path, "rb") as document:
            return [line.strip() for line in document.read().decode().splitlines()]

    def field_line(self, lines, start):
        found = [line for line in lines if line.startswith(start)]
        self.assertEqual(len(found), 1, "one line starting with %r in %r" % (start, lines))
        return found[0]

    def type_copies(self, copies):
        self.click_control("Text1")
        self.desk.type_text(copies)

    def answer_both(self, new_york="Return", source_code="Return"):
        self.answer("Sales Tax", new_york)
        self.answer("Shipping", source_code)

    # --- the cases -----------------------------------------------------------------------

    def test_typing_after_a_window_switch_goes_on(self):
        self.desk.type_text("Acme")  # Company starts with the focus, its text selected
        self.click_other_program()
        self.click_title_bar()
        self.desk.type_text("Co")
        lines = self.print_order_form()
        self.assertIn("AcmeCo", lines)

    def test_keys_after_the_questions_go_in_where_the_click_put_the_caret(self):
        self.type_copies("3")
        self.click_control("Original", where=0.25)  # leaves Text1
        self.answer_both()
        self.expect_keyboard_back_in_order_window("the questions")
        self.desk.type_text("XY")
        lines = self.print_order_form()
        original = self.field_line(lines, ORIGINAL[:10])
        self.assertIn("XY", original)
        self.assertFalse(original.startswith("XY"), original)
        self.assertTrue(original.replace("XY", "", 1).startswith(ORIGINAL), original)

    def test_context_menu_paste_goes_in_at_the_caret(self):
        self.desk.type_text("AcmeCo")
        self.desk.key("shift+Left", "shift+Left", "ctrl+c", "End")
        before = set(self.desk.popup_windows())
        self.click_control("Company", where=0.9, button=3)  # the box's context menu
        self.desk.wait_until("the context menu",
                             lambda: set(self.desk.popup_windows()) - before)
        self.desk.key("p")  # "&Paste"
        self.desk.wait_until("the context menu to close",
                             lambda: not set(self.desk.popup_windows()) - before)
        self.assertEqual(self.desk.focused_window(), self.order)
        lines = self.print_order_form()
        self.assertIn("AcmeCoCo", lines)

    def test_a_click_from_the_other_program_onto_company_leaves_the_copies(self):
        self.type_copies("3")
        self.click_other_program()
        self.click_control("Company")
        self.answer_both()  # Yes and Yes
        self.expect_keyboard_back_in_order_window("the questions")
        lines = self.print_order_form()
        self.assertTrue(self.field_line(lines, "Quantity:").startswith("Quantity: 3 "))
        self.assertTrue(self.field_line(lines, "TOTAL").endswith(expected_total(3, True, True)),
                        lines)

    def test_a_click_from_the_other_program_onto_print_asks_first(self):
        self.type_copies("3")
        self.click_other_program()
        answered = []

        def click_print_and_answer():
            self.click_control("PrintReorder")
            self.answer_both()
            answered.append(True)

        lines = self.print_order_form(press=click_print_and_answer)
        self.assertEqual(answered, [True])
        self.assertTrue(self.field_line(lines, "Quantity:").startswith("Quantity: 3 "))
        self.assertTrue(self.field_line(lines, "TOTAL").endswith(expected_total(3, True, True)),
                        lines)

    def test_esc_and_close_requests_do_not_answer_the_questions(self):
        self.type_copies("2")
        self.desk.key("Tab")
        for title, answer in (("Sales Tax", "n"), ("Shipping", "y")):
            box = self.answer(title, "Escape")
            # A key of the manager's own acts on the window it counts as active, which under
            # load can lag behind the keyboard; on the order window it would act as Cancel.
            self.desk.wait_until(title + " active for the manager",
                                 lambda: self.desk.active_window() == box)
            self.desk.chord("alt", "F4")  # the window manager's close
            time.sleep(0.7)
            self.assertEqual(self.desk.find_window(title), box, title + " is still open")
            self.assertEqual(self.desk.focused_window(), box)
            self.desk.key(answer)
            self.desk.wait_until(title + " to close", lambda: not self.desk.find_window(title))
        self.expect_keyboard_back_in_order_window("the questions")
        lines = self.print_order_form()
        self.assertTrue(self.field_line(lines, "Source Code").endswith(
            "{:,.2f}".format(SOURCE_CODE_PRICE)), lines)
        self.assertTrue(self.field_line(lines, "TOTAL").endswith(expected_total(2, False, True)),
                        lines)

    def test_five_rounds_of_questions_keep_the_keys_in_the_order_window(self):
        # The other program was the last one active before the order window.
        self.click_other_program()
        self.click_title_bar()
        self.type_copies("1")
        for copies in "23456":
            self.desk.key("Tab")  # leaves Text1
            self.answer_both()
            self.expect_keyboard_back_in_order_window("the questions before " + copies)
            self.desk.key("shift+Tab")  # back into Text1, its text selected
            self.desk.type_text(copies)
        lines = self.print_order_form()  # Enter presses Print, the focus stays in Text1
        self.assertTrue(self.field_line(lines, "Quantity:").startswith("Quantity: 6 "), lines)

    def test_answers_typed_ahead_answer_the_questions_and_print_nothing(self):
        for number, (key, again, yes) in enumerate(TYPED_AHEAD):
            with self.subTest(key=key):
                if number > 0:
                    self.program.kill()
                    self.program.wait(10)
                    self.start_program()
                printed_before = len(self.printer.documents())
                self.type_copies("3")
                self.desk.tool(["xdotool", "key", "--delay", "2", "Tab", key, key])
                self.answer_questions_left_waiting(again)
                self.expect_keyboard_back_in_order_window("the questions")
                # A print that a typed-ahead Enter made would have come before this one, which
                # alone carries the company typed now.
                self.click_control("Company")
                self.desk.type_text("Typed Ahead")
                lines = self.print_order_form()
                self.assertEqual(self.field_line(lines, "Company"), "CompanyTyped Ahead")
                self.assertEqual(len(self.printer.documents()), printed_before + 1,
                                 "a key typed ahead printed")
                self.assertTrue(self.field_line(lines, "TOTAL").endswith(
                    expected_total(3, yes, yes)), lines)

    def answer_questions_left_waiting(self, again):
        """A key that comes while a box is shown but does not have the keyboard yet goes nowhere
        (Qt drops keys for the window under a modal box): a box that has the keyboard and still
        waits is answered with the letter again, as the buyer would. A letter that comes after
        its box has gone gives the next box the same answer, or goes to the option button after
        the copies, where it does nothing. Done when neither box shows and the keyboard is in the
        order window, after the second question was seen or, if it was never seen, still half a
        second later (it may not have reached the screen yet)."""
        seen = set()

        def state():
            focused = self.desk.focused_window()
            for title in ("Sales Tax", "Shipping"):
                box = self.desk.find_window(title)
                if box is not None:
                    seen.add(title)
                    return title if focused == box else None
            return "done" if focused == self.order else None
        for _ in range(6):
            now = self.desk.wait_until("a question with the keyboard, or both answered", state, 10)
            if now == "done":
                if "Shipping" in seen:
                    return
                time.sleep(0.5)
                if state() == "done":
                    return
                continue
            self.desk.key(again)
            self.desk.wait_until(now + " answered", lambda: state() != now, 10)
        self.fail("the questions still wait after the keys typed ahead and more")

    def test_service_window_ok_by_enter_gives_the_keyboard_back(self):
        self.click_control("Command1")
        service = self.desk.wait_for_window("Palvarin")
        self.wait_for_keyboard_in(service, "the service window")
        self.desk.key("Tab")  # from the information text to "&OK"
        self.desk.key("Return")
        self.desk.wait_until("the service window to hide",
                             lambda: not self.desk.find_window("Palvarin"))
        self.expect_keyboard_back_in_order_window("the service window's OK")
        self.desk.key("Tab", "Tab")  # "Credit Card Info!", "&Exit", then round to Company
        self.desk.type_text("Keys Landed")
        lines = self.print_order_form()
        self.assertIn("Keys Landed", lines)

    def test_a_window_that_goes_away_under_another_program_leaves_it_the_keyboard(self):
        self.click_control("Command1")
        service = self.desk.wait_for_window("Palvarin")
        self.wait_for_keyboard_in(service, "the service window")
        self.desk.key("Tab")  # "&OK" has the focus of the service window
        self.click_other_program()
        # Enter reaches the service window without the keyboard, as a key sent to it does.
        self.desk.tool(["xdotool", "key", "--window", str(service), "Return"])
        self.desk.wait_until("the service window to hide",
                             lambda: not self.desk.find_window("Palvarin"))
        time.sleep(0.5)  # a program that took the keyboard back would have it by now
        self.assertEqual(self.desk.focused_window(), self.desk.xterm_window,
                         "the program took the keyboard from the other program")


if __name__ == "__main__":
    PROGRAM, WM = os.path.abspath(sys.argv[1]), sys.argv[2]
    del sys.argv[1:3]
    unittest.main()

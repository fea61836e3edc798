#!/usr/bin/python3
"""The real program under a real window manager, with an xterm beside it.

    window_manager_test.py PROGRAM MANAGER [unittest arguments]
        MANAGER: a manager of zentrova_desktop.MANAGERS (each has a row of BEHAVIOUR), or none

Each test starts its own X server and manager (tests/support/zentrova_desktop) and reads what the manager made of
the program's windows: the actions it offers (_NET_WM_ALLOWED_ACTIONS, which a manager sets
from what it allows), the states (_NET_WM_STATE), the program's own Motif hints and where the
client areas landed (xwininfo). Keys go through the X server (xdotool) to the window that the
manager gave the keyboard.
"""

import collections
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as desktop  # noqa: E402

PROGRAM = None
MANAGER = None
EXPECTED = None  # the row of BEHAVIOUR

# _MOTIF_WM_HINTS as the program asks: functions and decorations given; move (4), close (32);
# border (2) and title (8): no system menu, no minimise or maximise box.
CAPTION_ONLY = [3, 4, 10, 0, 0]
CAPTION_AND_CLOSE = [3, 36, 10, 0, 0]

# Actions no window of the program may be offered.
NEVER_OFFERED = {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                 "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE",
                 "_NET_WM_ACTION_FULLSCREEN"}

# What each manager does with the program's windows whatever they ask, as measured on Debian 12
# and Debian 13; a value by release where they differ. The README's table is made from this one
# (managers_table_test.py checks that they agree):
#   name          the manager as the README names it
#   place         the order window's client area on the screen; "fit": moved down until its
#                 title bar fits on the screen (xfwm4's 29 pixels), the frame's top at 0.
#                 (Debian 13: the title bar of Mutter 48 and GNOME Shell 48 is 39 pixels
#                 high, not 37; KWin 6.3's 36, in a 1-pixel border, not 37 without one. GNOME
#                 Shell puts it below its top bar. Muffin places the frame, not the client
#                 area, where the window asks)
#   offers        actions of NEVER_OFFERED that the manager offers all the same
#   close_to_all  offers closing to every window (Openbox draws its close box too, xfwm4 none)
#   alt_f4        its Alt+F4 closes the order window as "&Cancel" does
#   switcher_only no task bar, and a switcher that leaves out windows without a task-bar
#                 button: the windows keep their button there
#   framed_by     the property the manager sets once it has taken a window in: what it offers
#                 (_NET_WM_ALLOWED_ACTIONS), or where it says nothing of that (awesome, i3),
#                 its frame's width or only the ICCCM state
#   maximise_key  its own key that maximises the window whatever it asks, or None
#   close_key     its own key that closes the window it counts as active
#   service_place the service window's client area on the screen: where the program puts
#                 it, but under awesome, which places every new window clear of the others,
#                 and i3, which places the frame there
#   sync_state    a state that the manager grants to the xterm at once, and so shows that it
#                 has taken the requests sent before: to stay above others, or on every
#                 workspace on i3, which has no such state, and on Muffin, which gives the
#                 keyboard to the topmost window when it minimises a question (the xterm, once
#                 it stays above), where the program then leaves it
Manager = collections.namedtuple(
    "Manager", "name place offers close_to_all alt_f4 switcher_only framed_by maximise_key "
    "close_key service_place sync_state",
    defaults=("_NET_WM_ALLOWED_ACTIONS", None, ("alt", "F4"), (108, 129), "above"))
SAYS_OFFERS = "_NET_WM_ALLOWED_ACTIONS"
BEHAVIOUR = {
    "openbox": Manager("Openbox", (29, 24), set(), True, True, False),
    "fluxbox": Manager("Fluxbox", (29, 24), set(), False, True, False),
    "xfwm4": Manager("xfwm4", "fit", {"_NET_WM_ACTION_FULLSCREEN"}, True, True, False),
    "icewm": Manager("IceWM", (29, 24), {"_NET_WM_ACTION_FULLSCREEN"}, False, False, False),
    "mutter": Manager("Mutter", {"bookworm": (29, 37), "trixie": (29, 39)}, set(), False, False,
                      True),
    "gnome-shell": Manager("GNOME Shell", {"bookworm": (29, 69), "trixie": (29, 71)}, set(),
                           False, False, True),
    "kwin_x11": Manager("KWin (X11)", {"bookworm": (29, 37), "trixie": (29, 36)}, set(), False,
                        False, False),
    "marco": Manager("Marco (MATE)", (29, 24), set(), False, False, False),
    "muffin": Manager("Muffin (Cinnamon)", (29, 37), set(), False, False, False,
                      sync_state="sticky"),
    "awesome": Manager("awesome", (29, 24), set(), False, False, False,
                       framed_by="_NET_FRAME_EXTENTS", maximise_key=("super", "m"),
                       close_key=("super+shift", "c"), service_place=(1, 446)),
    "i3": Manager("i3", (31, 42), set(), False, False, False, framed_by="WM_STATE",
                  close_key=("alt+shift", "q"), service_place=(110, 147), sync_state="sticky"),
    None: Manager("no manager", (29, 24), set(), False, False, False),
}

# ICCCM WM_STATE of a shown and of a minimised window.
NORMAL, ICONIC = 1, 3

# A place in the order window's client area: "Credit Card Info!".
CREDIT_CARD_INFO = (413 + 73, 340 + 17)
# "&OK" in the service window's client area.
SERVICE_OK = (365 + 32, 272 + 10)


class OrderWindowUnderManager(unittest.TestCase):
    """The program under MANAGER with the keyboard in its order window (self.order): the set-up
    of these tests and of scratchpad_test.py."""

    def setUp(self):
        self.desktop = desktop.Desktop(MANAGER)
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.program = self.desktop.start([PROGRAM])
        self.addCleanup(self.stop_program)
        self.order = self.desktop.wait_for_window("Order Form")
        try:
            self.wait_for_keyboard_in(self.order)
        except AssertionError:
            # How the new window gets the keyboard is not what these tests are about: if the
            # manager has not given it yet, the buyer clicks the caption.
            sys.stderr.write("the keyboard is not in the new order window; clicking its caption\n")
            self.click_caption(self.order)
            self.wait_for_keyboard_in(self.order)

    def click_caption(self, window):
        """Half-way down the title bar: Mutter's frame takes the top pixels for resizing."""
        x, y, width, _ = self.desktop.frame_rect(window)
        self.desktop.click(x + width // 3, (y + self.desktop.client_origin(window)[1]) // 2)

    def stop_program(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()

    def wait_for_keyboard_in(self, window):
        self.desktop.wait_until("the keyboard in window %#x" % window,
                                lambda: self.desktop.focused_window() == window)


class WindowManagerTest(OrderWindowUnderManager):
    def wait_for_manager_focus_on(self, window):
        """The keyboard is in the window and the manager counts it as active: a key binding of the
        manager's own (Alt+F4) acts on the window it counts as active, which under load can lag
        behind the X input focus."""
        self.wait_for_keyboard_in(window)
        if MANAGER:
            self.desktop.wait_until("the manager to count window %#x as active" % window,
                                    lambda: self.desktop.active_window() == window)

    def wait_until_framed(self, window):
        """The manager has taken the window in: it has said what it offers, or where it says
        nothing of that, how wide its frame is."""
        if MANAGER:
            self.desktop.wait_until("the manager to frame window %#x" % window, lambda: (
                self.desktop.reader.cardinals(window, EXPECTED.framed_by)))

    def expect_program_ends(self):
        try:
            status = self.program.wait(30)
        except Exception:
            self.fail("the program is still running")
        self.assertEqual(status, 0)

    def open_service_window(self):
        x, y = self.desktop.client_origin(self.order)
        self.desktop.click(x + CREDIT_CARD_INFO[0], y + CREDIT_CARD_INFO[1])
        service = self.desktop.wait_for_window("Palvarin")
        self.wait_for_keyboard_in(service)
        return service

    def assert_offers(self, window, close):
        if not MANAGER or EXPECTED.framed_by != SAYS_OFFERS:
            return  # nothing offers anything without a manager, or nothing says what
        offered = set(self.desktop.atoms(window, "_NET_WM_ALLOWED_ACTIONS"))
        self.assertEqual(offered & NEVER_OFFERED, EXPECTED.offers, "offered: %s" % sorted(offered))
        self.assertIn("_NET_WM_ACTION_MOVE", offered)
        if close or EXPECTED.close_to_all:
            self.assertIn("_NET_WM_ACTION_CLOSE", offered)
        else:
            self.assertNotIn("_NET_WM_ACTION_CLOSE", offered)

    # --- frames ---------------------------------------------------------------------------

    def assert_task_bar_button(self, window, box=False):
        """No task-bar button, but where the switcher would then leave the window out. A box
        never has one: where the window does, the manager leaves it out of the task bar and
        switcher itself, as it stands over that window."""
        states = self.desktop.atoms(window, "_NET_WM_STATE")
        if EXPECTED.switcher_only and not box:
            self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", states)
        else:
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", states)

    def test_order_window_has_a_caption_only_and_no_task_bar_button(self):
        self.wait_until_framed(self.order)
        self.assert_offers(self.order, close=False)
        self.assert_task_bar_button(self.order)
        self.assertEqual(self.desktop.cardinals(self.order, "_MOTIF_WM_HINTS"), CAPTION_ONLY)

    def test_order_window_client_area_is_at_its_place(self):
        self.wait_until_framed(self.order)
        x, y = self.desktop.client_origin(self.order)
        if EXPECTED.place == "fit":
            # Moved down only as far as its title bar needs: the frame's top at the screen's.
            frame = self.desktop.frame_rect(self.order)
            self.assertEqual(x, 29)
            self.assertEqual(frame[1], 0)
            self.assertGreater(y, 24)
        else:
            self.assertEqual((x, y), desktop.on_this_release(EXPECTED.place))

    def test_service_window_has_a_caption_and_close_box_and_no_task_bar_button(self):
        service = self.open_service_window()
        self.wait_until_framed(service)
        self.assert_offers(service, close=True)
        self.assert_task_bar_button(service)
        self.assertEqual(self.desktop.cardinals(service, "_MOTIF_WM_HINTS"), CAPTION_AND_CLOSE)
        self.assertEqual(self.desktop.client_origin(service), EXPECTED.service_place)

    def test_service_window_shown_five_times_keeps_its_place_frame_and_no_task_bar_button(self):
        # A manager drops the states of a window that is hidden; the window asks again. Qt asks
        # for the place it last knew, which some managers report as the frame's.
        places = []
        for _ in range(5):
            service = self.open_service_window()
            self.wait_until_framed(service)
            self.assert_offers(service, close=True)
            self.assert_task_bar_button(service)
            places.append(self.desktop.client_origin(service))
            x, y = EXPECTED.service_place
            self.desktop.click(x + SERVICE_OK[0], y + SERVICE_OK[1])
            self.desktop.wait_until("\"&OK\" to hide the service window",
                                    lambda: not self.desktop.find_window("Palvarin"))
            self.wait_for_keyboard_in(self.order)
        self.assertEqual(places, [EXPECTED.service_place] * 5)

    def leave_the_number_of_copies(self):
        for _ in range(13):  # Company to Text1
            self.desktop.key("Tab")
        self.desktop.type_text("3")
        self.desktop.key("Tab")

    def test_question_boxes_cannot_be_minimised_or_maximised(self):
        self.leave_the_number_of_copies()
        for title in ("Sales Tax", "Shipping"):
            box = self.desktop.wait_for_window(title)
            self.wait_for_keyboard_in(box)
            self.wait_until_framed(box)
            self.assert_offers(box, close=True)
            self.assert_task_bar_button(box, box=True)
            self.assertEqual(self.desktop.cardinals(box, "_MOTIF_WM_HINTS"), CAPTION_AND_CLOSE)
            self.assertEqual(self.desktop.cardinals(box, "WM_TRANSIENT_FOR"), [self.order])
            self.desktop.key("Return")

    def wait_until_manager_took_requests(self):
        """A manager takes requests in turn: once it has taken one more that it grants at once
        (its sync_state), it has taken those sent before. That one goes to the xterm, which
        nothing else touches: the program writes the state of its own windows anew as it brings
        them back, and would drop what the manager wrote there meanwhile."""
        xterm = self.desktop.xterm_window
        had = self.has_sync_state(xterm)
        self.desktop.tool(["wmctrl", "-i", "-r", hex(xterm), "-b",
                           ("remove," if had else "add,") + EXPECTED.sync_state])
        self.desktop.wait_until("the manager to take the requests",
                                lambda: self.has_sync_state(xterm) != had)

    def has_sync_state(self, window):
        return ("_NET_WM_STATE_" + EXPECTED.sync_state.upper()
                in self.desktop.atoms(window, "_NET_WM_STATE"))

    def test_a_question_minimised_anyway_comes_back_with_the_order_window(self):
        self.require_manager()
        self.leave_the_number_of_copies()
        box = self.desktop.wait_for_window("Sales Tax")
        self.wait_for_keyboard_in(box)
        self.wait_until_framed(box)
        # As a task bar's button, a pager or another program asks (KWin minimises the order
        # window with it).
        self.desktop.tool(["xdotool", "windowminimize", str(box)])
        self.wait_until_manager_took_requests()
        self.desktop.wait_until("the question back", lambda: (
            self.desktop.find_window("Sales Tax") == box
            and self.desktop.cardinals(box, "WM_STATE")[:1] == [NORMAL]
            and self.desktop.find_window("Order Form") == self.order))
        self.wait_for_keyboard_in(box)
        self.desktop.key("Return")
        self.desktop.wait_for_window("Shipping")

    def test_fullscreen_and_maximised_are_undone(self):
        self.require_manager()
        self.wait_until_framed(self.order)
        place = self.desktop.client_origin(self.order)
        for state in ("fullscreen", "maximized_vert,maximized_horz"):
            with self.subTest(state):
                # As the manager's own key (IceWM's Alt+F11) or another program asks.
                self.desktop.tool(["wmctrl", "-i", "-r", hex(self.order), "-b", "add," + state])
                self.wait_until_manager_took_requests()
                self.desktop.wait_until("the window back in its place and size", lambda: (
                    self.desktop.reader.geometry(self.order) == place + (561, 420)
                    and not {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT",
                             "_NET_WM_STATE_MAXIMIZED_HORZ"}
                    & set(self.desktop.atoms(self.order, "_NET_WM_STATE"))))

    def test_the_managers_own_maximise_key_is_undone(self):
        if not EXPECTED.maximise_key:
            self.skipTest("the manager has no maximise key that passes the window's hints by")
        self.wait_until_framed(self.order)
        place = self.desktop.client_origin(self.order)
        self.desktop.chord(*EXPECTED.maximise_key)
        self.wait_until_manager_took_requests()
        self.desktop.wait_until("the window back in its place and size, not maximised", lambda: (
            self.desktop.reader.geometry(self.order) == place + (561, 420)
            and not {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
            & set(self.desktop.atoms(self.order, "_NET_WM_STATE"))))
        self.wait_for_keyboard_in(self.order)

    def test_the_switcher_brings_back_a_covered_order_window(self):
        if not EXPECTED.switcher_only:
            self.skipTest("the way back is the manager's task bar or window list")
        x, y, width, height = self.desktop.frame_rect(self.desktop.xterm_window)
        self.desktop.click(x + width // 2, y + height // 2)
        # Alt+Tab is the manager's own key: it switches from the window the manager counts as
        # active, which under load can lag behind the X input focus.
        self.wait_for_manager_focus_on(self.desktop.xterm_window)
        # The other program covers the whole screen.
        self.desktop.tool(["wmctrl", "-i", "-r", hex(self.desktop.xterm_window), "-b",
                           "add,maximized_vert,maximized_horz"])
        self.desktop.wait_until("the xterm to cover the screen", lambda: (
            "_NET_WM_STATE_MAXIMIZED_VERT"
            in self.desktop.atoms(self.desktop.xterm_window, "_NET_WM_STATE")))
        self.desktop.chord("alt", "Tab")
        self.wait_for_keyboard_in(self.order)

    # --- the manager's close request ------------------------------------------------------

    def require_manager(self):
        if not MANAGER:
            self.skipTest("without a window manager nothing sends a close request")

    def press_alt_f4_on_the_order_window(self):
        """The manager's close on the order window: it closes it as "&Cancel" does where
        the manager sends the request whatever the window offers; elsewhere nothing happens,
        and Esc closes it."""
        self.wait_for_manager_focus_on(self.order)
        self.desktop.chord("alt", "F4")
        if not EXPECTED.alt_f4:
            self.wait_until_manager_took_requests()
            self.assertEqual(self.desktop.find_window("Order Form"), self.order)
            self.assertIsNone(self.program.poll(), "Alt+F4 ended the program")
            self.wait_for_keyboard_in(self.order)
            self.desktop.key("Escape")

    def test_alt_f4_on_the_order_window_ends_the_program_as_cancel_does(self):
        self.require_manager()
        self.press_alt_f4_on_the_order_window()
        self.expect_program_ends()

    def test_alt_f4_in_the_number_of_copies_asks_nothing_as_esc_does(self):
        self.require_manager()
        for _ in range(13):
            self.desktop.key("Tab")
        self.desktop.type_text("3")
        self.press_alt_f4_on_the_order_window()
        self.expect_program_ends()
        self.assertIsNone(self.desktop.find_window("Sales Tax"))

    def test_alt_f4_on_the_order_window_leaves_a_shown_service_window(self):
        self.require_manager()
        service = self.open_service_window()
        # Back to the order window as a task bar or pager asks: Mutter takes no first click on
        # it while another window of the program has the keyboard (a second one it takes).
        self.desktop.tool(["wmctrl", "-i", "-a", hex(self.order)])
        self.press_alt_f4_on_the_order_window()
        self.desktop.wait_until("the order window to close",
                                lambda: not self.desktop.find_window("Order Form"))
        self.assertIsNone(self.program.poll(), "the program ended with a window shown")
        self.assertEqual(self.desktop.find_window("Palvarin"), service)
        # Its own close request (the manager's close key: every manager offers it there) ends
        # the program.
        self.click_caption(service)
        self.wait_for_manager_focus_on(service)
        self.desktop.chord(*EXPECTED.close_key)
        self.expect_program_ends()

    # --- minimised all the same -----------------------------------------------------------

    def test_a_window_minimised_anyway_has_a_task_bar_button_until_it_is_back(self):
        self.require_manager()
        # As a pager or another program asks; some managers do it whatever the hints say.
        self.desktop.tool(["xdotool", "windowminimize", str(self.order)])
        self.wait_until_manager_took_requests()
        # Refused, the window is not iconic (ICCCM WM_STATE): Muffin 6.4 leaves a minimised
        # window mapped a moment after it says it is hidden.
        if self.desktop.cardinals(self.order, "WM_STATE")[:1] != [ICONIC]:  # the manager refused
            self.assert_task_bar_button(self.order)
            return
        self.desktop.wait_until("a task-bar button for the minimised window", lambda: (
            "_NET_WM_STATE_SKIP_TASKBAR" not in self.desktop.atoms(self.order, "_NET_WM_STATE")))
        self.desktop.watch_properties(self.order)
        self.desktop.tool(["wmctrl", "-i", "-a", hex(self.order)])
        self.desktop.wait_until("the window back", lambda: (
            self.desktop.find_window("Order Form")
            and self.desktop.cardinals(self.order, "WM_STATE")[:1] == [NORMAL]))
        if not EXPECTED.switcher_only:
            self.desktop.wait_until("its task-bar button gone again", lambda: (
                "_NET_WM_STATE_SKIP_TASKBAR" in self.desktop.atoms(self.order, "_NET_WM_STATE")))
        # The window came back managed: its hints stand. Written again, xfwm4 takes the window
        # type as no task-bar button without saying so and ignores the request to drop it, so
        # that the button stays whenever the manager has published the state before.
        written = self.desktop.written_properties(self.order)
        for hint in ("_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS"):
            self.assertNotIn(hint, written)


if __name__ == "__main__":
    PROGRAM = sys.argv[1]
    MANAGER = None if sys.argv[2] == "none" else sys.argv[2]
    EXPECTED = BEHAVIOUR[MANAGER]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])

#!/usr/bin/python3
"""A question that i3 puts in its scratchpad, with the keyboard left on the order window.

    scratchpad_test.py PROGRAM [unittest arguments]

i3 unmaps only the frame of a window in the scratchpad, so that Qt goes on handing the box the
keys of the order window. The buyer's next key there brings the question back with the
keyboard, and it never answers it: only a key in the question shown does; a click there brings
it back too. Keys and clicks go through the X server (xdotool), as the buyer's; i3 runs with the
scratchpad's keys of its default configuration (managers.py).
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as desktop  # noqa: E402

PROGRAM = None
TO_THE_SCRATCHPAD = ("alt+shift", "minus")


class ScratchpadTest(unittest.TestCase):
    def setUp(self):
        self.desktop = desktop.Desktop("i3")
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.program = self.desktop.start([PROGRAM])
        self.addCleanup(self.stop_program)
        self.order = self.desktop.wait_for_window("Order Form")
        self.wait_for_keyboard_in(self.order)

    def stop_program(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()

    def wait_for_keyboard_in(self, window):
        self.desktop.wait_until("the keyboard in window %#x" % window,
                                lambda: self.desktop.focused_window() == window)

    def put_the_question_away_and_bring_it_back(self, bring_back):
        for _ in range(13):  # Company to Text1
            self.desktop.key("Tab")
        self.desktop.type_text("3")
        self.desktop.key("Tab")
        box = self.desktop.wait_for_window("Sales Tax")
        self.wait_for_keyboard_in(box)
        self.desktop.chord(*TO_THE_SCRATCHPAD)
        self.desktop.wait_until("the question in the scratchpad",
                                lambda: self.desktop.find_window("Sales Tax") is None)
        self.wait_for_keyboard_in(self.order)
        bring_back()
        self.desktop.wait_until("the question back", lambda: (
            self.desktop.find_window("Sales Tax") == box))
        self.wait_for_keyboard_in(box)
        self.assertIsNone(self.desktop.find_window("Shipping"))
        self.desktop.key("Return")
        self.desktop.wait_for_window("Shipping")

    def test_the_next_key_brings_the_question_back_and_does_not_answer_it(self):
        # Enter answers a question shown: here it brings it back instead.
        self.put_the_question_away_and_bring_it_back(lambda: self.desktop.key("Return"))

    def test_a_click_on_the_order_window_brings_the_question_back(self):
        x, y = self.desktop.client_origin(self.order)
        self.put_the_question_away_and_bring_it_back(lambda: self.desktop.click(x + 300, y + 200))


if __name__ == "__main__":
    PROGRAM = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])

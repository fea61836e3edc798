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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_manager_test as under_manager  # noqa: E402

TO_THE_SCRATCHPAD = ("alt+shift", "minus")


class ScratchpadTest(under_manager.OrderWindowUnderManager):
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
    under_manager.PROGRAM = sys.argv[1]
    under_manager.MANAGER = "i3"
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])

#!/usr/bin/python3
"""The program takes no command line: none of Qt's own options changes its window.

    command_line_test.py PROGRAM [unittest arguments]

The order window started with each option must be the window started without any: on the X
server, titled "Order Form", its client area at (29, 24) and 561 x 420, and drawn the same,
pixel for pixel but for the text cursor (its blinking may catch one picture and not the other).
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

PROGRAM = None

QT_OPTIONS = {
    "mirrored layout": ["-reverse"],
    "another platform": ["-platform", "offscreen"],
    "a style sheet": ["-stylesheet", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                  "red.qss")],
}

CURSOR_PIXELS = 40  # a one-pixel-wide text cursor of a row of text, with room to spare


class CommandLineTest(unittest.TestCase):
    def picture(self, arguments, path):
        """The order window of the program started with these arguments, as a PNG."""
        with desktop.Desktop(None, xterm=False) as d:
            program = d.start([PROGRAM] + arguments)
            try:
                window = d.wait_for_window("Order Form")
                self.assertEqual(d.client_origin(window), (29, 24))
                geometry = d.tool(["xwininfo", "-id", str(window)])
                self.assertIn("Width: 561", geometry)
                self.assertIn("Height: 420", geometry)
                time.sleep(0.5)  # the first paint
                d.tool(["import", "-window", str(window), path])
            finally:
                program.kill()
                program.wait()

    def test_qt_options_change_nothing(self):
        folder = os.path.abspath("command_line_test")
        os.makedirs(folder, exist_ok=True)
        reference = os.path.join(folder, "no-options.png")
        self.picture([], reference)
        for name, options in QT_OPTIONS.items():
            with self.subTest(name, options=options):
                shot = os.path.join(folder, name.replace(" ", "-") + ".png")
                self.picture(options, shot)
                compared = subprocess.run(["compare", "-metric", "AE", reference, shot,
                                           "null:"], stderr=subprocess.PIPE, text=True)
                differing = float(compared.stderr.split()[0])
                self.assertLessEqual(differing, CURSOR_PIXELS,
                                     "%s draws %d pixels otherwise (see %s)" % (
                                         " ".join(options), differing, shot))


if __name__ == "__main__":
    PROGRAM = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])

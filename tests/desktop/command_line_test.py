#!/usr/bin/python3
"""The program takes no command line: none of Qt's own options changes its window.

    command_line_test.py PROGRAM [unittest arguments]

The order window started with each option must be the window started without any: on the X
server, titled "Order Form", its client area at (29, 24) and 561 x 420, and drawn the same,
pixel for pixel but for the text cursor (its blinking may catch one picture and not the other).
So must the window drawn through the system's fontconfig configuration instead of the program's
own, which keeps only the rules the window is drawn with.
"""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as desktop  # noqa: E402

PROGRAM = None

QT_OPTIONS = {
    "mirrored layout": ["-reverse"],
    "another platform": ["-platform", "offscreen"],
    "a style sheet": ["-stylesheet", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                  "red.qss")],
}

CURSOR_PIXELS = 40  # a one-pixel-wide text cursor of a row of text, with room to spare
# Fewer colours than the drawn window shows (its pictures alone have more): an undrawn window
# shows the server's background.
DRAWN_COLOURS = 16


class CommandLineTest(unittest.TestCase):
    def picture(self, arguments, path, env=None):
        """The order window of the program started with these arguments, as a PNG."""
        with desktop.Desktop(None, xterm=False) as d:
            program = d.start([PROGRAM] + arguments, env)
            try:
                window = d.wait_for_window("Order Form")
                self.assertEqual(d.client_origin(window), (29, 24))
                geometry = d.tool(["xwininfo", "-id", str(window)])
                self.assertIn("Width: 561", geometry)
                self.assertIn("Height: 420", geometry)
                self.capture_once_drawn(d, window, path)
            finally:
                program.kill()
                program.wait()

    def capture_once_drawn(self, d, window, path):
        """The window as a PNG once the program has drawn it: until then it shows the X
        server's two-coloured background. Taken again until two pictures running agree but for
        the text cursor, so that a picture is never one caught half-way through the first paint."""
        earlier = path + ".earlier.png"
        for old in (path, earlier):  # of an earlier run
            if os.path.exists(old):
                os.remove(old)

        def settled():
            if os.path.exists(path):
                os.replace(path, earlier)
            d.tool(["import", "-window", str(window), path])
            if int(d.tool(["identify", "-format", "%k", path])) < DRAWN_COLOURS:
                return False
            return os.path.exists(earlier) and self.pixels_apart(earlier, path) <= CURSOR_PIXELS

        try:
            d.wait_until("the order window drawn", settled, 20)
        finally:
            if os.path.exists(earlier):
                os.remove(earlier)

    @staticmethod
    def pixels_apart(first, second):
        compared = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                                  stderr=subprocess.PIPE, text=True)
        return float(compared.stderr.split()[0])

    def assert_drawn_alike(self, reference, shot, what):
        differing = self.pixels_apart(reference, shot)
        self.assertLessEqual(differing, CURSOR_PIXELS,
                             "%s draws %d pixels otherwise (see %s)" % (what, differing, shot))

    def test_qt_options_change_nothing(self):
        folder = os.path.abspath("command_line_test")
        os.makedirs(folder, exist_ok=True)
        reference = os.path.join(folder, "no-options.png")
        self.picture([], reference)
        for name, options in QT_OPTIONS.items():
            with self.subTest(name, options=options):
                shot = os.path.join(folder, name.replace(" ", "-") + ".png")
                self.picture(options, shot)
                self.assert_drawn_alike(reference, shot, " ".join(options))

    def test_the_programs_font_configuration_draws_as_the_systems(self):
        folder = os.path.abspath("command_line_test")
        os.makedirs(folder, exist_ok=True)
        own = os.path.join(folder, "own-fontconfig.png")
        system = os.path.join(folder, "system-fontconfig.png")
        self.picture([], own)
        # A configuration file named by the user: the program leaves fontconfig to read it.
        self.picture([], system, {"FONTCONFIG_FILE": "/etc/fonts/fonts.conf"})
        self.assert_drawn_alike(own, system, "the system's fontconfig configuration")


if __name__ == "__main__":
    PROGRAM = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])

#!/usr/bin/python3
"""The program on a Wayland desktop: weston, with Xwayland and without.

    weston_test.py PROGRAM WAYLAND_WINDOWS_TEST [unittest arguments]

With Wayland and X11 both at hand the program takes X11 (through Xwayland), where the window
manager frames and places its windows as it asks; told QT_QPA_PLATFORM=wayland it takes
Wayland; with Wayland alone it runs there. WAYLAND_WINDOWS_TEST is the QtTest program that
opens both windows and every message box on Qt's Wayland platform, run here inside weston.
"""

import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as desktop  # noqa: E402

PROGRAM = None
WAYLAND_WINDOWS_TEST = None

CAPTION_ONLY = [3, 4, 10, 0, 0]  # the order window's Motif hints, as on any X11 desktop
GREY = "#C0C0C0"  # the order window's face


def grey_pixels(path):
    """How many pixels of the picture have the order window's exact grey."""
    histogram = subprocess.run(["convert", path, "-format", "%c", "histogram:info:-"],
                               stdout=subprocess.PIPE, text=True, check=True).stdout
    for line in histogram.splitlines():
        if GREY in line.upper():
            return int(line.split(":")[0])
    return 0


class WestonTest(unittest.TestCase):
    def start(self, weston, env=None):
        program = weston.start([PROGRAM], env)
        self.addCleanup(lambda: (program.kill(), program.wait()))
        return program

    def test_with_xwayland_the_program_takes_x11(self):
        with desktop.Weston(xwayland=True) as weston:
            self.start(weston)
            order = weston.wait_for_window("Order Form")  # an X11 window, on Xwayland
            self.assertEqual(weston.cardinals(order, "_MOTIF_WM_HINTS"), CAPTION_ONLY)
            # Its place as it asks for it: weston 10 places windows itself all the same.
            hints = weston.tool(["xprop", "-id", str(order), "WM_NORMAL_HINTS"])
            self.assertIn("user specified location: 29, 24", hints)
            self.assertIn("window gravity: Static", hints)

    def test_told_wayland_the_program_takes_wayland(self):
        with desktop.Weston(xwayland=True) as weston:
            before = os.path.join(weston.folder.name, "before.png")
            weston.screenshot(before)
            program = self.start(weston, {"QT_QPA_PLATFORM": "wayland"})
            after = os.path.join(weston.folder.name, "after.png")
            weston.wait_until("the order window on the screen", lambda: (
                weston.screenshot(after) or grey_pixels(after) > grey_pixels(before) + 100000),
                30)
            self.assertIsNone(weston.find_window("Order Form"), "the window is on X11")
            self.assertIsNone(program.poll())

    def test_on_wayland_alone_both_windows_and_every_message_box_appear(self):
        with desktop.Weston(xwayland=False, seat=True) as weston:
            # Under AddressSanitizer: Qt's Wayland plugin leaves blocks of libwayland-client and
            # of its own (unloaded by then) at exit; the other checks stay. Without
            # AddressSanitizer the option is read by nobody.
            asan = [os.environ["ASAN_OPTIONS"]] if os.environ.get("ASAN_OPTIONS") else []
            environment = {"QT_QPA_PLATFORM": None,
                           "ASAN_OPTIONS": ":".join(asan + ["detect_leaks=0"])}
            result = subprocess.run([WAYLAND_WINDOWS_TEST],
                                    env=weston.program_environment(environment),
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                    timeout=240)
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertIn("QtTest library", result.stdout)


if __name__ == "__main__":
    PROGRAM, WAYLAND_WINDOWS_TEST = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])

#!/usr/bin/python3
"""The program's windows on Qt's Wayland platform under a compositor of a desktop, headless.

    wayland_compositor_test.py COMPOSITOR WAYLAND_WINDOWS_TEST [unittest arguments]

The compositor hides a pending question with its own command and presses keys with its own
virtual keyboard; WAYLAND_WINDOWS_TEST (the QtTest program of weston_test.py) runs in it and
checks that the question comes back unanswered and the order window stays.
"""

import glob
import os
import pwd
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as desktop  # noqa: E402
from zentrova_desktop.desktop import _accepts_connections, _apply  # noqa: E402

COMPOSITOR = None
WAYLAND_WINDOWS_TEST = None

# One entry per compositor: how it starts headless (as the user "nobody" where it refuses to
# run as root), the program that stays connected as its keyboard, and its commands that hide
# the focused window, press a key (its name follows) and close the order window.
COMPOSITORS = {
    "sway": {
        "command": ["sway", "--config", "/dev/null"],
        "user": "nobody",
        "environment": {"WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                        "WLR_LIBINPUT_NO_DEVICES": "1"},
        "keyboard": ["wtype", "-s", "1800000"],  # a virtual keyboard for half an hour
        "hide": "swaymsg move scratchpad",
        "key": "wtype -k",
        "close": "swaymsg '[title=\"^Order Form$\"] kill'",
    },
}


class Compositor(desktop.Session):
    """A headless compositor with its own socket in the session's runtime folder."""

    def __init__(self, entry):
        super().__init__("zentrova-compositor-")
        self.entry = entry
        try:
            environment = _apply(self.base_environment(), entry["environment"])
            command = entry["command"]
            if entry.get("user"):
                os.chmod(self.folder.name, 0o755)
                user = pwd.getpwnam(entry["user"])
                for folder in (self.home, self.runtime):
                    os.chown(folder, user.pw_uid, user.pw_gid)
                command = ["setpriv", "--reuid=" + entry["user"], "--regid=nogroup",
                           "--clear-groups"] + command
            self.spawn(command, environment)
            self.socket = desktop.wait_until("the compositor's socket", self._socket, 30)
            self.spawn(entry["keyboard"], self.program_environment())
        except BaseException:
            self.close()
            self.folder.cleanup()
            raise

    def _socket(self):
        for path in glob.glob(os.path.join(self.runtime, "wayland-[0-9]")):
            if _accepts_connections(path):
                return os.path.basename(path)
        return None

    def program_environment(self, env=None):
        environment = super().program_environment()
        environment["WAYLAND_DISPLAY"] = self.socket
        for path in glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock")):
            environment["SWAYSOCK"] = path
        environment.update({"ZENTROVA_HIDE_FOCUSED": self.entry["hide"],
                            "ZENTROVA_PRESS_KEY": self.entry["key"]})
        if self.entry.get("close"):
            environment["ZENTROVA_CLOSE_ORDER_WINDOW"] = self.entry["close"]
        return _apply(environment, env)


class WaylandCompositorTest(unittest.TestCase):
    def test_a_question_the_compositor_hides_comes_back(self):
        with Compositor(COMPOSITORS[COMPOSITOR]) as compositor:
            asan = [os.environ["ASAN_OPTIONS"]] if os.environ.get("ASAN_OPTIONS") else []
            environment = {"QT_QPA_PLATFORM": "wayland",
                           "ASAN_OPTIONS": ":".join(asan + ["detect_leaks=0"])}
            result = subprocess.run(
                [WAYLAND_WINDOWS_TEST, "aQuestionTheCompositorHidesComesBack"],
                env=compositor.program_environment(environment), stdout=subprocess.PIPE,
                stderr=subprocess.STDOUT, text=True, timeout=240)
            self.assertEqual(result.returncode, 0, result.stdout + compositor.log_text()[-3000:])
            self.assertIn("PASS   : WaylandWindowsTest::aQuestionTheCompositorHidesComesBack",
                          result.stdout)


if __name__ == "__main__":
    COMPOSITOR, WAYLAND_WINDOWS_TEST = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])

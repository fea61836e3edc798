#!/usr/bin/python3
"""The program's windows on Qt's Wayland platform under a compositor of a desktop, headless.

    wayland_compositor_test.py COMPOSITOR WAYLAND_WINDOWS_TEST [unittest arguments]

The compositor hides a pending question with its own command and presses keys with its own
virtual keyboard; WAYLAND_WINDOWS_TEST (the QtTest program of weston_test.py) runs in it and
checks that the question comes back unanswered and the order window stays (where the entry says
that the compositor refuses to hide a question, that it stays in front and the key answers it).
"""

import glob
import os
import pwd
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as desktop  # noqa: E402
from zentrova_desktop.desktop import _accepts_connections, _apply  # noqa: E402

COMPOSITOR = None
WAYLAND_WINDOWS_TEST = None

HERE = os.path.dirname(os.path.abspath(__file__))
# KWin's scripts see its windows as workspace.activeWindow and windowList() since KWin 6,
# activeClient and clientList() in KWin 5.
KWIN_WINDOWS = "(workspace.windowList ? workspace.windowList() : workspace.clientList())"
KWIN_ACTIVE = "(workspace.activeWindow || workspace.activeClient)"

# One entry per compositor: how it starts headless ("{host}" the display of a private Xvfb that
# it runs in as a window, where it has no virtual keyboard; "{socket}" its Wayland socket; as the
# user "nobody" where it asks not to run as root; its session prepared and settled as the X11
# manager of that name's is), a program that stays connected as its keyboard or a command that
# makes one, and its commands that hide the focused window, press a key (its name follows) and
# close the order window.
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
    # Its X11 window backend, since it offers no virtual keyboard to clients; from a copy of
    # the binary, whose file capability (CAP_SYS_NICE) a container's bounding set may lack.
    "kwin_wayland": {
        "command": ["{copy}", "--x11-display", "{host}", "--socket", "{socket}",
                    "--no-lockscreen", "--width", "1280", "--height", "1024"],
        "copy": "kwin_wayland",
        "host": True,
        "session_bus": True,
        "environment": {"KDE_FULL_SESSION": "true", "XDG_CURRENT_DESKTOP": "KDE"},
        "hide": HERE + "/kwin-script '%s.minimized = true'" % KWIN_ACTIVE,
        "key": "DISPLAY={host} xdotool key",
        "close": HERE + "/kwin-script '%s.filter(w => w.caption == \"Order Form\")[0]"
                        ".closeWindow()'" % KWIN_WINDOWS,
    },
    # Headless, its Eval open to the tests (unsafe mode): it minimises, types on a virtual
    # keyboard of its own and closes through its own calls (tests/desktop/gnome-shell-do).
    "gnome-shell": {
        "command": ["gnome-shell", "--wayland", "--headless", "--no-x11", "--unsafe-mode",
                    "--virtual-monitor", "1280x1024"],
        "session_bus": True,
        "system_bus": True,
        "manager": "gnome-shell",
        "make_keyboard": HERE + "/gnome-shell-do keyboard",
        "hide": HERE + "/gnome-shell-do hide",
        "key": HERE + "/gnome-shell-do key",
        "close": HERE + "/gnome-shell-do close 'Order Form'",
        # GNOME Shell 48 refuses to minimise a modal dialog, as Qt 6.8 marks a question
        # (xdg-dialog-v1): the question stays in front.
        "keeps_question": {"bookworm": False, "trixie": True},
    },
}


class Compositor(desktop.Session):
    """A headless compositor with its own socket in the session's runtime folder."""

    def __init__(self, entry):
        super().__init__("zentrova-compositor-")
        self.entry = entry
        self.socket = None
        try:
            environment = _apply(self.base_environment(), entry.get("environment"))
            values = {"socket": "wayland-zentrova", "host": None, "copy": None}
            if entry.get("host"):
                values["host"] = environment["DISPLAY"] = self.start_xvfb()
            if entry.get("session_bus"):
                self.session_bus = desktop.buses.start_session_bus(self.processes, environment)
                environment["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus
            if entry.get("system_bus"):
                environment["DBUS_SYSTEM_BUS_ADDRESS"] = desktop.buses.start_system_bus(
                    self.processes, environment, self.folder.name)
            manager = desktop.MANAGERS.get(entry.get("manager"))
            if manager and manager.prepare:
                manager.prepare(environment)
            if entry.get("copy"):
                values["copy"] = os.path.join(self.folder.name, entry["copy"])
                shutil.copy(shutil.which(entry["copy"]), values["copy"])
            command = [part.format(**values) for part in entry["command"]]
            if entry.get("user"):
                os.chmod(self.folder.name, 0o755)
                user = pwd.getpwnam(entry["user"])
                for folder in (self.home, self.runtime):
                    os.chown(folder, user.pw_uid, user.pw_gid)
                command = ["setpriv", "--reuid=" + entry["user"], "--regid=nogroup",
                           "--clear-groups"] + command
            self.values = values
            self.spawn(command, environment)
            self.socket = desktop.wait_until("the compositor's socket", self._socket, 30)
            if manager and manager.settle:
                manager.settle(environment, self.log_text)
            if entry.get("keyboard"):
                self.spawn(entry["keyboard"], self.program_environment())
            if entry.get("make_keyboard"):
                subprocess.run(entry["make_keyboard"], shell=True, check=True,
                               env=self.program_environment())
        except BaseException:
            # What the compositor said tells why it did not come up; its log goes with the folder.
            sys.stderr.write(self.log_text()[-3000:])
            self.close()
            self.folder.cleanup()
            raise

    def _socket(self):
        for path in glob.glob(os.path.join(self.runtime, "wayland-*[!k]")):  # not its .lock
            if _accepts_connections(path):
                return os.path.basename(path)
        return None

    def program_environment(self, env=None):
        environment = super().program_environment()
        environment["WAYLAND_DISPLAY"] = self.socket
        for path in glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock")):
            environment["SWAYSOCK"] = path
        for variable, command in (("ZENTROVA_HIDE_FOCUSED", "hide"),
                                  ("ZENTROVA_PRESS_KEY", "key"),
                                  ("ZENTROVA_CLOSE_ORDER_WINDOW", "close")):
            if self.entry.get(command):
                environment[variable] = self.entry[command].format(**self.values)
        if desktop.on_this_release(self.entry.get("keeps_question", False)):
            environment["ZENTROVA_COMPOSITOR_KEEPS_QUESTION"] = "1"
        return _apply(environment, env)


class WaylandCompositorTest(unittest.TestCase):
    def test_a_question_the_compositor_hides_comes_back(self):
        with Compositor(COMPOSITORS[COMPOSITOR]) as compositor:
            asan = [os.environ["ASAN_OPTIONS"]] if os.environ.get("ASAN_OPTIONS") else []
            environment = {"QT_QPA_PLATFORM": "wayland",
                           "ASAN_OPTIONS": ":".join(asan + ["detect_leaks=0"])}
            try:
                result = subprocess.run(
                    [WAYLAND_WINDOWS_TEST, "aQuestionTheCompositorHidesComesBack"],
                    env=compositor.program_environment(environment), stdout=subprocess.PIPE,
                    stderr=subprocess.STDOUT, text=True, timeout=240)
            except subprocess.TimeoutExpired as stuck:
                # What the program and the compositor said until then tells where it waits.
                said = stuck.output.decode(errors="replace") if isinstance(stuck.output, bytes) \
                    else (stuck.output or "")
                self.fail("the program did not end: " + said + compositor.log_text()[-3000:])
            self.assertEqual(result.returncode, 0, result.stdout + compositor.log_text()[-3000:])
            self.assertIn("PASS   : WaylandWindowsTest::aQuestionTheCompositorHidesComesBack",
                          result.stdout)


if __name__ == "__main__":
    COMPOSITOR, WAYLAND_WINDOWS_TEST = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])

#!/usr/bin/python3
"""Start-up time and peak memory of the order form under a private Xvfb, against reference programs.

Start-up is measured from exec until the window's final frame: for the order window, until its
Company box is drawn with its text selected, which the focus arriving brings a frame after the
first; for the other windows, whose first frame is their last, until a pixel of the window
differs from the black root of the X server, that is until the window is mapped and painted.
Peak memory is VmHWM once the window is painted and the program has settled. Every run starts
each program once, in turn, so that drift on a busy machine affects them alike; the rows show
medians of the runs.

The floor of a window with text is tools/label-window: one label in a bare window in the order
window's own typeface, with the program's own process set-up (the same functions of platform/ that
app/main.cpp calls). The
label window as a plain Qt program starts it stays as a reference; like zenity, the peer, it is
started with the session bus disabled wherever the program would disable it, so that no row pays
for libdbus looking for dbus-launch when the program does not.

With --instructions, each program also runs under callgrind (valgrind), which counts the
instructions of its main process from exec to the painted window: the steady figure on a shared
machine, where wall time is noisy. The rows show the median of --instruction-runs counts.
"""
import argparse
import os
import signal
import stat
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from zentrova_desktop import processes, xserver  # noqa: E402  (found through the path above)

# A point inside the client area of the order window and of the reference windows (which share its
# place and size), away from any control's edge; and two points of zenity's window: the middle of
# the screen, where GTK 3 (zenity 3, Debian 12) centres it, and a point near the screen's corner,
# where GTK 4 (zenity 4, Debian 13), which does not place its windows, leaves it with no window
# manager.
PROBE = (29 + 280, 24 + 200)
ZENITY_PROBES = ((640, 512), (150, 120))
# A point of the order window's Company box, white in its first frame, inside the text's highlight
# once the box has the focus and its text is selected (the window's final frame).
COMPANY_SELECTED = (29 + 13 + 8, 24 + 15 + 4)
WHITE = (0xFF, 0xFF, 0xFF)
GNOME = {"XDG_CURRENT_DESKTOP": "GNOME"}


def session_bus_as_the_program_leaves_it():
    """The environment the program makes for itself where no session bus runs (platform/SessionBus):
    given to the references without the program's set-up, so that libdbus does not look for
    dbus-launch there either."""
    if os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        return {}
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    try:
        if runtime and stat.S_ISSOCK(os.stat(os.path.join(runtime, "bus")).st_mode):
            return {}
    except FileNotFoundError:
        pass
    return {"DBUS_SESSION_BUS_ADDRESS": "disabled:"}


def start_xvfb(groups):
    """The tests' own private Xvfb, on a display whose lock file and sockets are all free."""
    name, _ = xserver.start_xvfb(groups, dict(os.environ))
    return name, display.Display(name)


class Screen:
    def __init__(self, name, connection):
        self.name = name
        self.root = connection.screen().root

    def pixel(self, probe):
        return tuple(self.root.get_image(*probe, 1, 1, X.ZPixmap, 0xFFFFFFFF).data[:3])

    def painted(self, probe=PROBE):
        return any(self.pixel(probe))

    def final_frame(self, command):
        if command[0] == "zenity":
            return any(self.painted(probe) for probe in ZENITY_PROBES)
        if not self.painted():
            return False
        if not is_order_form(command):
            return True
        colour = self.pixel(COMPANY_SELECTED)
        return any(colour) and colour != WHITE

    def environment(self, extra):
        env = dict(os.environ, DISPLAY=self.name, **extra)
        env.pop("QT_QPA_PLATFORM", None)
        if "XDG_CURRENT_DESKTOP" not in extra:
            env.pop("XDG_CURRENT_DESKTOP", None)
        return env

    def wait_painted(self, command, process, start, limit):
        while not self.final_frame(command):
            if process.poll() is not None:
                raise SystemExit(f"{command[0]} ended before its window was painted")
            if time.monotonic() - start > limit:
                raise SystemExit(f"{command[0]} showed no window within {limit} s")
            time.sleep(0.001)

    def forget(self, process):
        process.kill()
        process.wait()
        # Let the X server forget the window before the next run.
        while any(self.painted(probe) for probe in (PROBE, *ZENITY_PROBES)):
            time.sleep(0.005)

    def measure(self, command, extra, settle):
        """Start-up in seconds and peak resident memory in KiB."""
        start = time.monotonic()
        process = subprocess.Popen(command, env=self.environment(extra), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            self.wait_painted(command, process, start, 20)
            elapsed = time.monotonic() - start
            time.sleep(settle)
            with open(f"/proc/{process.pid}/status") as status:
                peak_kb = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
            return elapsed, peak_kb
        finally:
            self.forget(process)

    def instructions(self, command, extra):
        """Instructions of the main process from exec to the painted window (callgrind)."""
        with tempfile.TemporaryDirectory(prefix="zentrova-callgrind-") as folder:
            output = os.path.join(folder, "callgrind.out")
            process = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={output}",
                                        *command], env=self.environment(extra),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.wait_painted(command, process, time.monotonic(), 300)
                # callgrind writes its counts when the program ends on SIGTERM.
                process.send_signal(signal.SIGTERM)
                process.wait(timeout=60)
            finally:
                self.forget(process)
            with open(output) as counts:
                for line in counts:
                    if line.startswith("summary:"):
                        return int(line.split()[1])
        raise SystemExit(f"callgrind gave no count for {command[0]}")


def is_order_form(command):
    return os.path.basename(command[0]) == "zentrova-order"


def zenity_form(entries):
    names = ["Company", "First Name", "Last Name", "E-Mail Address", "Address", "City", "State/Country",
             "Zip", "Day Phone", "Fax Phone", "Number Of Copies", "Name On Card", "Card Number",
             "Card Expiration", "Original", "Comments"]
    return ["zenity", "--forms", "--title=Order Form", "--text=Order Form",
            *(f"--add-entry={name}" for name in names[:entries])]


def ratio_cell(value, reference):
    return f"{value / reference:.3f}x"


def goal_cell(value, reference, goal):
    """The goal, a ratio of at most `goal`, with whether this run meets it; or the text itself."""
    if not isinstance(goal, float):
        return goal
    return f"at most {goal}x: {'met' if value / reference <= goal else 'MISSED'}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True,
                        help="the bare window with the program's set-up (tools/bare-window)")
    parser.add_argument("--floor", required=True,
                        help="the bare window with one label and the program's set-up (tools/label-window)")
    parser.add_argument("--qt-defaults", required=True,
                        help="the label window as a plain Qt program (tools/qt-defaults-label-window)")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--settle", type=float, default=0.3)
    parser.add_argument("--instructions", action="store_true")
    parser.add_argument("--instruction-runs", type=int, default=3)
    args = parser.parse_args()

    no_bus = session_bus_as_the_program_leaves_it()
    cases = {
        "program": ([args.program], {}),
        "floor": ([args.floor], {}),
        "gnome": ([args.program], GNOME),
        "bare": ([args.bare], {}),
        "qt_defaults": ([args.qt_defaults], no_bus),
        "zenity": (zenity_form(16), no_bus),
    }
    groups = processes.ProcessGroups(subprocess.DEVNULL)
    name, connection = start_xvfb(groups)
    screen = Screen(name, connection)
    try:
        runs = {case: [] for case in cases}
        for _ in range(args.runs):
            for case, (command, extra) in cases.items():
                runs[case].append(screen.measure(command, extra, args.settle))
        counts = {}
        if args.instructions:
            counted = ("program", "floor", "gnome", "bare", "qt_defaults")
            each = {case: [] for case in counted}
            for _ in range(args.instruction_runs):
                for case in counted:
                    each[case].append(screen.instructions(*cases[case]))
            counts = {case: statistics.median(values) for case, values in each.items()}
    finally:
        connection.close()
        groups.stop_all()

    start = {case: statistics.median(r[0] for r in results) * 1000 for case, results in runs.items()}
    memory = {case: statistics.median(r[1] for r in results) / 1024 for case, results in runs.items()}
    n = args.runs

    def row(measurement, value, reference, goal, count_pair=None, count_goal="-"):
        cells = [measurement, value[0], reference[0], ratio_cell(value[1], reference[1]),
                 goal_cell(value[1], reference[1], goal)]
        if args.instructions:
            if count_pair:
                mine, theirs = counts[count_pair[0]], counts[count_pair[1]]
                cells += [f"{mine / 1e6:.2f} M", f"{theirs / 1e6:.2f} M", ratio_cell(mine, theirs),
                          goal_cell(mine, theirs, count_goal)]
            else:
                cells += ["-", "-", "-", "-"]
        print("| " + " | ".join(cells) + " |")

    def ms(case):
        return f"{start[case]:.1f} ms", start[case]

    def mib(case):
        return f"{memory[case]:.1f} MiB", memory[case]

    def reference_ms(case, what):
        return f"{start[case]:.1f} ms ({what})", start[case]

    row(f"start-up, exec to the window's final frame, against floor (c): one label in a bare window "
        f"in the program's typeface with its process set-up (median of {n})",
        ms("program"), reference_ms("floor", "floor (c)"), 1.12, ("program", "floor"), 1.3)
    row(f"start-up against the bare window with the program's process set-up (median of {n})",
        ms("program"), reference_ms("bare", "bare window"), "-", ("program", "bare"))
    row(f"start-up against the label window as a plain Qt program: system fontconfig configuration "
        f"and desktop settings (median of {n})",
        ms("program"), reference_ms("qt_defaults", "Qt defaults"), "reference",
        ("program", "qt_defaults"), "reference")
    row(f"start-up on GNOME (XDG_CURRENT_DESKTOP=GNOME, Qt's GTK 3 theme installed; median of {n})",
        ms("gnome"), reference_ms("program", "no desktop named"), 1.1, ("gnome", "program"), 1.1)
    row(f"peak resident memory against floor (c) (median of {n})", mib("program"),
        (f"{memory['floor']:.1f} MiB (floor (c))", memory["floor"]), 1.03)
    row(f"peak resident memory on GNOME (median of {n})", mib("gnome"),
        (f"{memory['program']:.1f} MiB (no desktop named)", memory["program"]), "-")
    row(f"start-up of a peer: zenity --forms, 16 entries (median of {n})", ms("program"),
        reference_ms("zenity", "zenity"), "reference")
    row(f"peak resident memory of the peer (median of {n})", mib("program"),
        (f"{memory['zenity']:.1f} MiB (zenity)", memory["zenity"]), "reference")


if __name__ == "__main__":
    sys.exit(main())

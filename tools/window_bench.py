#!/usr/bin/python3
"""Start-up time and peak memory of a window program under a private Xvfb, against a baseline.

Start-up is measured from exec until the window's first pixel differs from the black root of the
X server, that is until the window is mapped and painted. Peak memory is VmHWM once the window is
painted and the program has settled. Prints medians of the runs.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display


def find_free_display():
    for number in range(140, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return number
    raise SystemExit("no free X display number")


def start_xvfb():
    number = find_free_display()
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-dpi", "96",
                               "-br", "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            return server, f":{number}", display.Display(f":{number}")
        except Exception:
            time.sleep(0.05)
    server.kill()
    raise SystemExit("Xvfb did not start")


def painted(root, x, y):
    image = root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    return any(image.data[:3])


def measure(command, screen, root, x, y, settle):
    env = dict(os.environ, DISPLAY=screen)
    env.pop("QT_QPA_PLATFORM", None)
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not painted(root, x, y):
            if process.poll() is not None:
                raise SystemExit(f"{command[0]} ended before its window was painted")
            if time.monotonic() - start > 20:
                raise SystemExit(f"{command[0]} showed no window within 20 s")
        elapsed = time.monotonic() - start
        time.sleep(settle)
        with open(f"/proc/{process.pid}/status") as status:
            peak_kb = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        return elapsed, peak_kb
    finally:
        process.kill()
        process.wait()
        # Let the X server forget the window before the next run.
        while painted(root, x, y):
            time.sleep(0.005)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--settle", type=float, default=0.3)
    args = parser.parse_args()

    server, screen, connection = start_xvfb()
    root = connection.screen().root
    # A point inside both windows' client areas, away from any control's edge.
    x, y = 29 + 280, 24 + 200
    try:
        results = {"program": [], "baseline": []}
        for _ in range(args.runs):  # side by side, so that drift affects both alike
            results["program"].append(measure([args.program], screen, root, x, y, args.settle))
            results["baseline"].append(measure([args.baseline], screen, root, x, y, args.settle))
    finally:
        connection.close()
        server.terminate()
        server.wait()

    start_program = statistics.median(r[0] for r in results["program"]) * 1000
    start_base = statistics.median(r[0] for r in results["baseline"]) * 1000
    mem_program = statistics.median(r[1] for r in results["program"]) / 1024
    mem_base = statistics.median(r[1] for r in results["baseline"]) / 1024
    print(f"| start-up, exec to window painted (median of {args.runs}) | {start_program:.1f} ms | {start_base:.1f} ms | "
          f"{start_program / start_base:.2f}x | 1.3x |")
    print(f"| peak resident memory (median of {args.runs}) | {mem_program:.1f} MiB | {mem_base:.1f} MiB | "
          f"{mem_program / mem_base:.2f}x | 1.2x |")


if __name__ == "__main__":
    sys.exit(main())

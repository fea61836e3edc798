"""zentrova_desktop from the command line.

    look [--wm NAME|none] [--wait TITLE] [--shot OUT.png] -- COMMAND...
        COMMAND on a private desktop, for a look at the program under a manager: with --wait,
        --shot takes that window in its frame; without --shot the desktop stays until the
        command ends.
    xvfb [--screen WIDTHxHEIGHTxDEPTH] [--dpi DPI] -- COMMAND...
        COMMAND on a private Xvfb (DISPLAY and QT_QPA_PLATFORM=xcb set), which is stopped when
        the command ends; the command's status. tests/support/own-x-server.sh runs this.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile

if not __package__:  # run as a folder: python3 tests/support/zentrova_desktop
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    __package__ = "zentrova_desktop"

import zentrova_desktop as zd  # noqa: E402


def _terminated(signum, _frame):
    raise SystemExit(128 + signum)


def run_on_xvfb(screen, dpi, command):
    width, height, depth = (int(part) for part in screen.split("x"))
    signal.signal(signal.SIGTERM, _terminated)
    with tempfile.TemporaryFile() as log:
        processes = zd.ProcessGroups(log)
        try:
            environment = dict(os.environ)
            display, _ = zd.start_xvfb(processes, environment, (width, height), dpi, depth)
            environment.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
            child = subprocess.Popen(command, env=environment)
            try:
                return child.wait()
            except BaseException:
                child.terminate()
                child.wait()
                raise
        except RuntimeError as failure:
            log.seek(0)
            sys.stderr.write(log.read().decode(errors="replace"))
            sys.stderr.write("zentrova_desktop xvfb: %s\n" % failure)
            return 1
        finally:
            processes.stop_all()


def look(wm, title, shot, command):
    with zd.Desktop(None if wm == "none" else wm) as d:
        program = d.start(command)
        window = None
        if title:
            window = d.wait_for_window(title)
        if shot:
            d.screenshot(shot, window)
        else:
            print("DISPLAY=%s; Ctrl+C ends it" % d.display, flush=True)
            try:
                program.wait()
            except KeyboardInterrupt:
                pass
    return 0


def main():
    parser = argparse.ArgumentParser(prog="zentrova_desktop", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="what", required=True)
    looking = commands.add_parser("look", help="a command on a private desktop")
    looking.add_argument("--wm", default="openbox", choices=sorted(zd.MANAGERS) + ["none"])
    looking.add_argument("--wait", metavar="TITLE", help="wait for a window with this title")
    looking.add_argument("--shot", metavar="OUT.png", help="screenshot once it is there")
    looking.add_argument("command", nargs="+")
    server = commands.add_parser("xvfb", help="a command on a private Xvfb")
    server.add_argument("--screen", default="1280x1024x24")
    server.add_argument("--dpi", type=int, default=96)
    server.add_argument("command", nargs="+")
    arguments = parser.parse_args()
    if arguments.what == "xvfb":
        return run_on_xvfb(arguments.screen, arguments.dpi, arguments.command)
    return look(arguments.wm, arguments.wait, arguments.shot, arguments.command)


if __name__ == "__main__":
    sys.exit(main())

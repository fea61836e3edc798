#!/usr/bin/python3
"""The README's table of what each window manager does, made from the one table the desktop
tests expect (BEHAVIOUR in window_manager_test.py).

    managers_table_test.py README [unittest arguments]   fails where the README's table differs
    managers_table_test.py README --write                 writes the table made from BEHAVIOUR

The README's table is the block of lines that begins with its header row.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_manager_test import BEHAVIOUR, SAYS_OFFERS, desktop  # noqa: E402

README = None

HEADER = ("| | order window's client area | offered all the same | Alt+F4 on the order window "
          "| task-bar button of the order and service windows |")
RELEASES = (("bookworm", None), ("trixie", "Debian 13"))


def _point(place):
    return "(%d, %d)" % place


def place_text(place):
    if place == "fit":
        return "moved down until its title bar fits, the frame's top at 0"
    if isinstance(place, dict):
        first = _point(place[RELEASES[0][0]])
        return "; ".join([first] + ["%s: %s" % (name, _point(place[release]))
                                    for release, name in RELEASES[1:]])
    return _point(place)


def offers_text(manager):
    if manager.framed_by != SAYS_OFFERS:
        return "not said"
    offered = (["closing"] if manager.close_to_all else []) + (
        ["fullscreen (undone at once)"] if "_NET_WM_ACTION_FULLSCREEN" in manager.offers else [])
    if not offered:
        return "-"
    return " and ".join(offered) + (", to every window" if manager.close_to_all else "")


def row(key, manager):
    if key is None:
        cells = [manager.name, place_text(manager.place), "-", "-", "-"]
    else:
        cells = [manager.name, place_text(manager.place), offers_text(manager),
                 'closes it as "&Cancel" does' if manager.alt_f4 else "nothing",
                 "kept: no task bar, and the switcher would leave it out"
                 if manager.switcher_only else "none"]
    return "| " + " | ".join(cells) + " |"


def table_lines():
    return [HEADER, "|---|---|---|---|---|"] + [row(key, manager)
                                                for key, manager in BEHAVIOUR.items()]


def readme_table(lines):
    """Where the table stands in the README's lines: (first, end)."""
    first = lines.index(HEADER)
    end = first
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    return first, end


class ReadmeTableTest(unittest.TestCase):
    def test_rendering_of_hand_worked_rows(self):
        # Rows worked out by hand, so that a fault of the rendering shows here and not only as
        # a README that agrees with it.
        self.assertEqual(row("openbox", BEHAVIOUR["openbox"]),
                         '| Openbox | (29, 24) | closing, to every window '
                         '| closes it as "&Cancel" does | none |')
        self.assertEqual(row("mutter", BEHAVIOUR["mutter"]),
                         "| Mutter | (29, 37); Debian 13: (29, 39) | - | nothing "
                         "| kept: no task bar, and the switcher would leave it out |")
        self.assertEqual(offers_text(BEHAVIOUR["xfwm4"]),
                         "closing and fullscreen (undone at once), to every window")
        self.assertEqual(row(None, BEHAVIOUR[None]), "| no manager | (29, 24) | - | - | - |")

    def test_every_manager_has_its_behaviour(self):
        # The desktop tests are made one per manager of zentrova_desktop; each expects its row.
        self.assertEqual(list(BEHAVIOUR), list(desktop.MANAGERS) + [None])

    def test_readme_shows_the_table_the_tests_expect(self):
        with open(README) as readme:
            lines = readme.read().splitlines()
        first, end = readme_table(lines)
        self.assertEqual(lines[first:end], table_lines(),
                         "the README's managers table differs from BEHAVIOUR: run "
                         "tests/desktop/managers_table_test.py README.md --write")


def write(path):
    with open(path) as readme:
        lines = readme.read().splitlines()
    first, end = readme_table(lines)
    lines[first:end] = table_lines()
    with open(path, "w") as readme:
        readme.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    README = sys.argv[1]
    if sys.argv[2:] == ["--write"]:
        write(README)
    else:
        unittest.main(argv=[sys.argv[0]] + sys.argv[2:])

#!/usr/bin/python3
"""A blind buyer's order, heard through Orca.

The real program and Debian's Orca (43 on Debian 12, 48 on Debian 13) run on a desktop of the test's own (Xvfb, Openbox, a
session bus with the accessibility bus on it, a private home), with speech-dispatcher speaking
through its dummy output module. Orca writes everything it speaks to its debug log as
"SPEECH OUTPUT: '...'": that log is the record of what the buyer hears. The keys go through the
X server as the buyer presses them (xdotool); the order prints to a private print server.
The program's stdout and stderr go to a pipe that nothing reads while the order goes on.

    orca_order_test.py PROGRAM [unittest arguments]

Debian packages: orca, speech-dispatcher, at-spi2-core, and those of tests/support's
zentrova_desktop. Run it with Debian's /usr/bin/python3.
"""

import decimal
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
import zentrova_desktop as zd  # noqa: E402

PROGRAM = None  # the program under test, from the command line

# The build's texts and prices as it was configured with them (the test's environment, set by
# CMake).
UNIT_PRICE = decimal.Decimal(os.environ.get("ZENTROVA_UNIT_PRICE", "0"))
SOURCE_CODE_PRICE = decimal.Decimal(os.environ.get("ZENTROVA_SOURCE_CODE_PRICE", "25"))
SALES_TAX_PERCENT = decimal.Decimal(os.environ.get("ZENTROVA_SALES_TAX_PERCENT", "8"))
WEB_ADDRESS = os.environ.get("ZENTROVA_SERVICE_WEB_ADDRESS", "www.palvarin.example.com")
COPYRIGHT = os.environ.get("ZENTROVA_COPYRIGHT_NOTICE", "Copyright")
CENT = decimal.Decimal("0.01")

COPIES = 3
PRICE = COPIES * UNIT_PRICE
TAX = (PRICE * SALES_TAX_PERCENT / 100).quantize(CENT, decimal.ROUND_HALF_UP)
TOTAL = PRICE + TAX + SOURCE_CODE_PRICE  # Yes to New York, Yes to the source code

SPEECH_SECONDS = 20  # for Orca to speak after a key (it is slow on a loaded machine)

# Orca's release, the first number that "orca --version" tells.
ORCA_RELEASE = int(re.search(r"(\d+)\.", subprocess.run(
    ["/usr/bin/orca", "--version"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
    text=True, check=True).stdout).group(1))

# What the program may write to its stdout and stderr in a whole order: Qt 6.8's bridge says
# once at start that it does not know Orca's "Window:Destroy:" subscription. Beside them come
# Qt 6.4's bridge's words for each key that Orca answered late ("QSpiApplication::keyEventError
# ..."), as many as Orca was slow, which the program leaves on stderr.
MOST_OUTPUT_LINES = 3
KEY_ANSWERED_LATE = re.compile(r"QSpiApplication::(keyEventError|notifyKeyboardListenerCallback)")


def dollars(amount):
    return "${:,.2f}".format(amount)


def plain(amount):
    return "{:,.2f}".format(amount)


# What Orca speaks of Qt's controls: a text box as its name and "text", a radio button as its
# caption and "not selected radio button", a button as its caption and "push button" (Orca 43)
# or "button" (Orca 48), a question box as "alert", its title and its text. The order window
# is "Order Form frame" when the program starts; when a question box has closed, Orca 48 names
# it without "frame".
BUTTON = "push button" if ORCA_RELEASE < 48 else "button"
WINDOW_AGAIN = "Order Form frame" if ORCA_RELEASE < 48 else "Order Form"
# The service window's information text entered, by the window's name: Orca 48 says "Palvarin
# text." or, as often, "Palvarin." alone.
INFORMATION_TEXT = "Palvarin text" if ORCA_RELEASE < 48 else "Palvarin"


def field(name):
    return name + " text."


def button(caption):
    return caption + " " + BUTTON


def echo(character):
    """Orca's key echo of a typed character, the whole utterance."""
    return Exactly(character + " ")


class Exactly(str):
    """Words that must be a whole utterance, not a part of one."""


# The keyboard-only order, step by step: what the buyer does, and what they must hear then, in
# that order (Orca says more between: key names, selections, the groups it enters).
ORDER = [
    ("the program starts", [], ["Order Form frame.", field("Company")]),
    ("types the company", ["type", "Blind Buyer Ltd"], [echo("d")]),
    ("Tab", ["key", "Tab"], [field("First Name")]),
    ("types the first name", ["type", "Ann"], [echo("n")]),
    ("Tab", ["key", "Tab"], [field("Last Name")]),
    ("types the last name", ["type", "Smith"], [echo("h")]),
    ("Tab", ["key", "Tab"],
     [field("Compuserve, AOL, Internet, or MCI Mail Address (If Member)")]),
    ("Tab", ["key", "Tab"], [field("Address")]),
    ("Tab", ["key", "Tab"], [field("City")]),
    ("Tab", ["key", "Tab"], [field("State/Country")]),
    ("Tab", ["key", "Tab"], [field("Zip")]),
    ("Tab", ["key", "Tab"], [field("Day Phone With Area Code")]),
    ("Tab", ["key", "Tab"], [field("Fax Phone With Area Code")]),
    ("Tab", ["key", "Tab"], ["Delivery As: panel.", "3.5.", "not selected radio button"]),
    ("Tab", ["key", "Tab"], ["5.25.", "not selected radio button"]),
    ("Tab", ["key", "Tab"], ["Internet E-Mail ", "not selected radio button"]),
    ("space", ["key", "space"], ["selected"]),
    ("Tab", ["key", "Tab"], [field("Number  Of Copies")]),
    ("types the copies", ["type", str(COPIES)], [echo(str(COPIES))]),
    ("Tab leaves the copies", ["key", "Tab"],
     ["alert Sales Tax.", "Do You Live In New York.", button("Yes")]),
    ("Enter: Yes", ["key", "Return"],
     ["alert Shipping.", "Would you like to purchase the Source Code?", button("Yes")]),
    # No key is pressed after this one until the amounts have been heard.
    ("Enter: Yes", ["key", "Return"],
     [WINDOW_AGAIN, "Check.",
      "notification Number Of Copies %d %s. New YorkSales Tax %s. Source Code: %s. Total %s."
      % (COPIES, dollars(PRICE), plain(TAX), plain(SOURCE_CODE_PRICE), dollars(TOTAL))]),
    ("Tab", ["key", "Tab"], ["Other.", "not selected radio button"]),
    ("Tab", ["key", "Tab"], ["VISA.", "not selected radio button"]),
    ("space", ["key", "space"], ["selected"]),
    ("Tab", ["key", "Tab"], [field("Name As It Appears On Credit Card")]),
    ("types the name on the card", ["type", "Ann Smith"], [echo("h")]),
    ("Tab", ["key", "Tab"], [field("Credit Card Number")]),
    ("types the card number", ["type", "4111111111111111"], [echo("1")]),
    ("Tab", ["key", "Tab"], [field("Card Expiration")]),
    ("types the expiry date", ["type", "12/29"], [echo("9")]),
    ("Enter prints to a queue that takes no jobs", ["reject", "key", "Return"],
     ["alert Unable To Print, Please Check Your Printer.", button("OK")]),
    ("Enter closes the failure box", ["key", "Return"], [WINDOW_AGAIN, field("Card Expiration")]),
    ("Enter prints", ["accept", "key", "Return"],
     [button("Close"), "THANKS for your Order!"]),
]

# Every text and amount the order window shows once the amounts are there, as flat review must
# read them somewhere from the top line to the bottom one.
WINDOW_TEXTS = [
    "Company", "First Name", "Last Name",
    "Compuserve, AOL, Internet, or MCI Mail Address (If Member)", "Address", "City",
    "State/Country", "Zip", "Day Phone With Area Code", "Fax Phone With Area Code",
    "Delivery As:", "3.5", "5.25", "Internet E-Mail", "Number  Of Copies", str(COPIES),
    dollars(PRICE),
    "New YorkSales Tax", plain(TAX), "Source Code:", plain(SOURCE_CODE_PRICE),
    "Payment Method", "Check", "Other", "VISA", "MasterCard", "No C.O.D. Orders", "Total",
    dollars(TOTAL),
    "Name As It Appears On Credit Card", "Credit Card Number", "Card Expiration",
    "For Credit Card orders, Visit " + WEB_ADDRESS, "Comments, Suggestions, Bugs?",
    "VISA, MasterCard, American Express Cards, Discover", "Print", "Cancel", COPYRIGHT,
    "Zentrova! is pure source code",
    ".See how it works! Fill out the form and order the source codes today at only",
    "Need Someone to handle your Credit Card Orders CHEAP???! Click the button below!",
    "Credit Card Info!", "Exit",
]

# The texts of the service window as flat review must read them, from the top down: the logo,
# the texts above the information text, the information text's first lines as the box shows
# them when the window opens, and the button.
# Orca 48 reads a run of four or more of the same symbol as their number and the symbol
# (its "repeated character" verbosity, on by default): "FREE 6 ! characters"; Orca 43's flat
# review reads the run as it stands.
SIGN_UP = "Sign-Up is FREE" + ("!!!!!!" if ORCA_RELEASE < 48 else " 6 ! characters")
SERVICE_TEXTS = [
    "Palvarin",  # the logo, by the name in it
    SIGN_UP, "For more information visit our web site!", WEB_ADDRESS,
    "Profile", "Palvarin is a new Internet company",
    "OK",
]
# The information text's first line, read once.
SERVICE_TEXT_ONCE = "Palvarin is a new Internet company"
# The first lines below the box's bottom edge (with Tahoma and with DejaVu Sans), and a heading
# far below.
SERVICE_TEXTS_NOT_SHOWN = ["Palvarin was started", "ourselves, we know", "Services"]

# Orca's debug log, at the level that records speech, written a line at a time so that the
# test reads what was spoken as soon as it is spoken.
ORCA_CUSTOMIZATIONS = """import orca.debug
orca.debug.debugLevel = orca.debug.LEVEL_INFO
orca.debug.debugFile = open(%r, "a", buffering=1)
"""

# speech-dispatcher's dummy module, whose sound goes nowhere (ALSA's null device).
SPEECHD_CONF = """AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
"""

# Debian's /usr/bin/orca as it is, but for its check that no other Orca runs: it refuses to start
# while any Orca of the same user runs anywhere on the machine (pgrep -u), and with --replace
# kills them all. Here only an Orca on this test's own display counts.
ORCA_LAUNCHER = """import os, sys
ORCA = "/usr/bin/orca"
program = {"__name__": "orca_launcher", "__file__": ORCA}
exec(compile(open(ORCA).read(), ORCA, "exec"), program)
every_orca = program["otherOrcas"]

def on_this_display(pid):
    try:
        with open("/proc/%d/environ" % pid, "rb") as environ:
            names = environ.read().split(b"\\0")
    except OSError:
        return False
    return ("DISPLAY=" + os.environ["DISPLAY"]).encode() in names

program["otherOrcas"] = lambda: [pid for pid in every_orca() if on_this_display(pid)]
sys.argv = [ORCA] + sys.argv[1:]
sys.exit(program["main"]())
"""

# The printed form's company line: the box's text after 18 blanks.
COMPANY_LINE = "\n" + " " * 18 + "%s\n"


class BusyMachine:
    """Half the machine's cores kept busy at the desktop's own priority while the with lasts, so
    that Orca answers the program's keys as late as on a loaded machine."""

    def __enter__(self):
        self.loops = [subprocess.Popen(["/usr/bin/python3", "-c", "while True: pass"])
                      for _ in range(max(2, os.cpu_count() // 2))]
        return self

    def __exit__(self, *exc):
        for loop in self.loops:
            loop.kill()
            loop.wait()
        return False


# The keys that Orca's desktop layout takes as its own modifier: Insert and keypad Insert.
ORCA_KEYS = ["Insert", "KP_Insert"]
# Orca+T tells the time ("14:05:09"), and pressed twice the date ("01/02/27").
SPOKEN_CLOCK = re.compile(r"\d:\d\d|\d/\d\d/\d\d")

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(\[?\{.*\}\]?| .*)?$", re.S)
ENTRY_START = re.compile(r"\d\d:\d\d:\d\d\.\d+ - ")


def fill(pipe_end):
    """Writes into the pipe until it takes no more, and leaves it blocking as it was."""
    flags = fcntl.fcntl(pipe_end, fcntl.F_GETFL)
    fcntl.fcntl(pipe_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    try:
        while True:
            os.write(pipe_end, b"x" * 4096)
    except BlockingIOError:
        pass
    fcntl.fcntl(pipe_end, fcntl.F_SETFL, flags)


def speech_dispatcher_runs(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as command:
            return b"speech-dispatcher" in command.read()
    except OSError:
        return False


# What Orca adds to the words it speaks and what changes between its releases: a full stop
# after a name (Orca 43 says "Order Form frame.", Orca 48 "Order Form frame"), and the like.
# Only the ends of a word lose them: "3.5", "$0.00", "12/29" and "State/Country" stay whole.
ORCA_PUNCTUATION = ".,;:!?"


def words_of(text):
    """The words of an utterance as the buyer hears them, without Orca's punctuation."""
    stripped = (word.strip(ORCA_PUNCTUATION) for word in text.split())
    return [word for word in stripped if word]


def heard_in_order(wanted, said):
    """Whether the utterances said hold each of wanted, in that order: the words of each, next
    to each other, in one utterance or running on into the next (Orca 43 says "3.5." and "not
    selected radio button" where Orca 48 says "3.5 not selected radio button"); an Exactly
    must be the words of one whole utterance."""
    heard = []  # every word, with the number of its utterance
    starts = set()  # where an utterance's words start
    for number, utterance in enumerate(said):
        starts.add(len(heard))
        heard.extend((word, number) for word in words_of(utterance))
    words = [word for word, _ in heard]
    at = 0
    for item in wanted:
        want = words_of(item)
        found = None
        for start in range(at, len(words) - len(want) + 1):
            if words[start:start + len(want)] != want:
                continue
            if isinstance(item, Exactly) and not (
                    start in starts and (start + len(want) == len(words)
                                         or start + len(want) in starts)):
                continue
            found = start
            break
        if found is None:
            return False
        at = found + len(want)
    return True


class Orca:
    """Orca on a desktop, with its debug log as the record of what it speaks."""

    def __init__(self, desk):
        self.desk = desk
        prefs = os.path.join(desk.home, "orca")
        os.makedirs(prefs)
        self.log_path = os.path.join(desk.folder.name, "orca-debug.log")
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as out:
            out.write(ORCA_CUSTOMIZATIONS % self.log_path)
        speechd = os.path.join(desk.home, ".config", "speech-dispatcher")
        os.makedirs(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w") as out:
            out.write(SPEECHD_CONF)
        launcher = os.path.join(desk.folder.name, "orca-launcher.py")
        with open(launcher, "w") as out:
            out.write(ORCA_LAUNCHER)
        desk.spawn(["/usr/bin/python3", launcher, "-u", prefs], desk.program_environment())
        self.wait_for("Orca to start", 0, ["Screen reader on."], zd.STARTUP_SECONDS)

    def said(self):
        """Every utterance so far, in order."""
        try:
            with open(self.log_path, errors="replace") as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            return []
        # A line that Orca speaks with its end ("Profile\n") goes on on the next line of the
        # log: each entry starts with its time.
        entries = []
        for line in lines:
            if entries and not ENTRY_START.match(line):
                entries[-1] += "\n" + line
            else:
                entries.append(line)
        found = (SPOKEN.search(entry) for entry in entries)
        return [match.group(1) for match in found if match]

    def mark(self):
        return len(self.said())

    def since(self, mark):
        return self.said()[mark:]

    def wait_for(self, what, mark, words, seconds=SPEECH_SECONDS):
        """Waits until the utterances since mark hold the words of each of words, in that
        order (heard_in_order); what was said since mark."""
        def heard():
            said = self.since(mark)
            return said if heard_in_order(words, said) else None
        try:
            return zd.wait_until(what, heard, seconds)
        except AssertionError:
            raise AssertionError("%s: wanted to hear %r in order, heard %r"
                                 % (what, words, self.since(mark))) from None

    def wait_for_time(self, what, mark, seconds=SPEECH_SECONDS):
        """Waits until Orca has told the time or the date since mark."""
        def heard():
            said = self.since(mark)
            return said if [words for words in said if SPOKEN_CLOCK.search(words)] else None
        try:
            return zd.wait_until(what, heard, seconds)
        except AssertionError:
            raise AssertionError("%s: wanted to hear the time, heard %r"
                                 % (what, self.since(mark))) from None

    def wait_for_utterances(self, what, mark, count, seconds=SPEECH_SECONDS):
        """Waits until Orca has said count utterances since mark, leaving out its echo of the
        Orca key (Orca 48 says "insert" for Insert+KP_Home); what it said."""
        def heard():
            said = [words for words in self.since(mark) if words != "insert"]
            return said if len(said) >= count else None
        try:
            return zd.wait_until(what, heard, seconds)
        except AssertionError:
            raise AssertionError("%s: wanted %d utterances, heard %r"
                                 % (what, count, self.since(mark))) from None

    def stop(self):
        """Stops Orca with the desktop, then the speech-dispatcher it started: that one leaves
        Orca's process group (it is a daemon of its own) and would stay a few seconds more."""
        pid_file = os.path.join(self.desk.runtime, "speech-dispatcher", "pid",
                                "speech-dispatcher.pid")
        try:
            with open(pid_file) as text:
                speech = int(text.read().split()[0])
        except (OSError, ValueError, IndexError):
            speech = None
        self.desk.close()
        if speech is not None and speech_dispatcher_runs(speech):
            os.kill(speech, signal.SIGTERM)
            zd.wait_until("speech-dispatcher to end", lambda: not speech_dispatcher_runs(speech))

    def keep_log(self, name):
        """A copy beside the test, for a failure's reader."""
        if os.path.exists(self.log_path):
            shutil.copy(self.log_path, name)


class HeardThroughOrca(unittest.TestCase):
    """Each test runs a desktop, Orca and the program of its own."""

    def setUp(self):
        self.log = "orca_order_test.%s.log" % self._testMethodName
        self.desk = zd.Desktop("openbox", xterm=False, accessibility=True,
                               log_path=os.path.abspath(self.log + ".desktop"))
        self.addCleanup(self.desk.__exit__, None, None, None)
        # A key is let go only once its words are heard (key_heard), without repeating meanwhile.
        from Xlib import X
        self.desk.reader.x.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        self.desk.reader.x.sync()
        self.orca = Orca(self.desk)
        self.addCleanup(self.orca.stop)
        self.addCleanup(self.orca.keep_log, self.log)

    def start_program(self, environment, full_output=False):
        """The program, its stdout and stderr on a pipe that nothing reads until the test has
        ended (already full with full_output); the mark from which Orca's words are its."""
        mark = self.orca.mark()
        self.output, output = os.pipe()
        self.addCleanup(os.close, self.output)
        if full_output:
            fill(output)
        try:
            self.program = self.desk.start([PROGRAM], env=environment, output=output)
        finally:
            os.close(output)
        self.desk.wait_for_window("Order Form")
        return mark

    def program_output(self):
        """What the program has written so far (at most what the pipe holds)."""
        os.set_blocking(self.output, False)
        written = b""
        try:
            while True:
                more = os.read(self.output, 65536)
                if not more:
                    break
                written += more
        except BlockingIOError:
            pass
        return written.decode(errors="replace")

    def assert_little_output(self):
        output = [line for line in self.program_output().splitlines()
                  if not KEY_ANSWERED_LATE.search(line)]
        self.assertLessEqual(len(output), MOST_OUTPUT_LINES, "\n".join(output)[:2000])

    def set_queue(self, verb):
        """cupsreject or cupsaccept on the test's print server."""
        subprocess.run(["cups" + verb, "Desktop"], check=True,
                       env=dict(os.environ, CUPS_SERVER=self.printer.socket))

    def key_heard(self, what, keys, mark, words):
        """The keys pressed, the last one held until its words are heard (since mark). Orca 43
        takes the window that is active when a key event reaches it for the one it has already
        presented: a key let go at once, as xdotool does, reached it under load after the box
        that its press opened had become active and before Orca had presented it, and the box
        was never spoken. A buyer's key comes up a tenth of a second later; holding it until the
        words are heard makes that order sure. Space acts on its release and is let go at once."""
        if keys[-1] == "space":
            self.desk.key(*keys)
            return self.orca.wait_for(what, mark, words)
        if keys[:-1]:
            self.desk.key(*keys[:-1])
        self.desk.tool(["xdotool", "keydown", keys[-1]])
        try:
            return self.orca.wait_for(what, mark, words)
        finally:
            self.desk.tool(["xdotool", "keyup", keys[-1]])

    def do(self, what, action, mark, words):
        if action and action[0] in ("reject", "accept"):
            self.set_queue(action[0])
            action = action[1:]
        if action and action[0] == "key":
            self.key_heard(what, action[1:], mark, words)
            return
        if action and action[0] == "type":
            self.desk.type_text(action[1])
        self.orca.wait_for(what, mark, words)

    def run_steps(self, steps, mark):
        """Each step's action, then what must be heard before the next; the first step's
        words are waited for from mark."""
        for what, action, words in steps:
            if action:
                mark = self.orca.mark()
            self.do(what, action, mark, words)

    def reach_the_amounts(self, mark):
        """The shortest way to the amounts: Tab to the number of copies, the copies, Yes and
        Yes."""
        to_copies = [("Tab", ["key"] + ["Tab"] * 13, [field("Number  Of Copies")])]
        questions = [step for step in ORDER if step[0] == "types the copies"]
        questions = ORDER[ORDER.index(questions[0]):][:4]
        self.run_steps([ORDER[0]] + to_copies + questions, mark)

    def test_a_keyboard_only_order_is_heard_from_the_first_key_to_the_thanks(self):
        with zd.PrintServer() as self.printer:
            mark = self.start_program(self.printer.environment())
            self.run_steps(ORDER, mark)
            zd.wait_until("the printed order form", lambda: self.printer.documents())
            with open(self.printer.documents()[0], errors="replace") as document:
                form = document.read()
        for typed in ["Blind Buyer Ltd", "Ann", "Smith", "Ann Smith", "4111111111111111",
                      "12/29", dollars(TOTAL)]:
            self.assertIn(typed, form)
        self.assert_little_output()

    def test_a_full_output_pipe_does_not_stop_the_window(self):
        # Every debug message of Qt: far more than the pipe could take if it had room.
        with zd.PrintServer() as self.printer:
            environment = dict(self.printer.environment(), QT_LOGGING_RULES="*.debug=true")
            self.reach_the_amounts(self.start_program(environment, full_output=True))
            mark = self.orca.mark()
            self.desk.key("Return")
            self.orca.wait_for("the print", mark, ["THANKS for your Order!"])
            zd.wait_until("the printed order form", lambda: self.printer.documents())

    def flat_review(self):
        """What flat review reads of the active window from the top line to the bottom one:
        the bottom line first, to know where the review ends, then from the top down, a key
        each time Orca has said something more (a line may come in more than one utterance)."""
        mark = self.orca.mark()
        self.desk.key("Insert+KP_Page_Up")
        last = self.orca.wait_for_utterances("the bottom line", mark, 1)[-1]
        mark = self.orca.mark()
        self.desk.key("Insert+KP_Home")
        said = self.orca.wait_for_utterances("the top line", mark, 1)
        presses = 0
        while last not in said:
            self.assertLess(presses, 60, "flat review never reached %r: %r" % (last, said))
            self.desk.key("KP_Page_Up")
            presses += 1
            said = self.orca.wait_for_utterances("the line after %r" % said[-1], mark,
                                                 len(said) + 1)
        return "\n".join(" ".join(line.split()) for line in said)

    def test_flat_review_reads_every_text_and_amount_of_the_window(self):
        with zd.PrintServer() as printer:
            self.reach_the_amounts(self.start_program(printer.environment()))
            review = self.flat_review()
        for text in WINDOW_TEXTS:
            with self.subTest(text=text):
                self.assertIn(" ".join(text.split()), review)
        self.assert_little_output()

    def test_flat_review_reads_every_text_of_the_service_window(self):
        mark = self.start_program({})
        self.orca.wait_for("the program starts", mark, ORDER[0][2])
        # Shift+Tab from Company: "Exit", then "Credit Card Info!", which Enter presses.
        mark = self.orca.mark()
        self.desk.key("shift+Tab", "shift+Tab")
        self.orca.wait_for("the service button", mark, [button("Credit Card Info!")])
        mark = self.orca.mark()
        # The window, then the focus in its text and the text's first line.
        self.key_heard("the service window", ["Return"], mark,
                       ["Palvarin frame.", INFORMATION_TEXT, "Profile"])
        review = self.flat_review()
        place = 0
        for text in SERVICE_TEXTS:
            with self.subTest(text=text):
                self.assertIn(text, review[place:])
                place = review.index(text, place) + len(text)
        self.assertEqual(review.count(SERVICE_TEXT_ONCE), 1, review)
        for text in SERVICE_TEXTS_NOT_SHOWN:
            with self.subTest(not_shown=text):
                self.assertNotIn(text, review)
        self.assert_little_output()

    def keys_on_a_busy_machine(self, press, company):
        """The program on a private print server, press() on a busy machine from Company, then
        Tab to First Name: no thanks heard nor job printed by then (a key the program was given
        waits for a print that it began), and Return prints one job with the company as typed."""
        with zd.PrintServer() as printer:
            mark = self.start_program(printer.environment())
            self.orca.wait_for("the program starts", mark, ORDER[0][2])
            with BusyMachine():
                press()
                asked = self.orca.mark()
                self.desk.key("Tab")
                self.orca.wait_for("Tab", asked, [field("First Name")])
            said = self.orca.since(mark)
            self.assertFalse([words for words in said if "THANKS" in words], said)
            self.assertEqual(printer.documents(), [])
            mark = self.orca.mark()
            self.desk.key("Return")
            self.orca.wait_for("the print", mark, ["THANKS for your Order!"])
            zd.wait_until("the printed order form", lambda: printer.documents())
            documents = printer.documents()
            self.assertEqual(len(documents), 1, documents)
            with open(documents[0], errors="replace") as document:
                self.assertIn(COMPANY_LINE % company, document.read())
        self.assert_little_output()

    def test_where_am_i_twice_on_an_empty_form_prints_nothing_on_a_busy_machine(self):
        # Keypad Enter is Orca's where am I (pressed twice, its longer form); the program never
        # takes it for its Enter while Orca runs, however late Orca answers the key. 20 times.
        def press():
            for time in range(1, 21):
                asked = self.orca.mark()
                self.desk.key("KP_Enter", "KP_Enter")
                self.orca.wait_for("where am I, %d" % time, asked, [field("Company")])
        self.keys_on_a_busy_machine(press, "Company")

    def test_keypad_enter_right_after_typing_prints_nothing_on_a_busy_machine(self):
        # A letter and keypad Enter 12 ms after it, 20 times: Orca, kept busy, answers the
        # program's keys late.
        typed = "abcdefghijklmnopqrst"

        def press():
            for letter in typed:
                asked = self.orca.mark()
                self.desk.key(letter, "KP_Enter")
                self.orca.wait_for("where am I after %r" % letter, asked, [field("Company")])
        self.keys_on_a_busy_machine(press, typed)

    def test_flat_review_toggled_right_after_typing_types_nothing_on_a_busy_machine(self):
        # Keypad minus, Orca's flat review on and off, twice after each of 20 letters: the
        # company holds the letters and nothing of the keypad.
        typed = "abcdefghijklmnopqrst"

        def press():
            for letter in typed:
                self.desk.key(letter, "KP_Subtract", "KP_Subtract")
        self.keys_on_a_busy_machine(press, typed)

    def test_orca_key_commands_right_after_typing_type_nothing_on_a_busy_machine(self):
        # Five letters at 12 ms a key, then an Orca key held with N (Orca 43 has no command on
        # it and hands it on) and with T, Orca's "what time is it", 20 times for each Orca key:
        # Orca takes the Orca key itself, and the letters pressed with it must not reach the
        # company box however late Orca answers them. No T among the letters: Orca takes a T
        # and Orca+T right after it for the command pressed twice.
        bursts = [(orca_key, ("abcdefghijklmnopqrsu" * 2)[time:time + 5])
                  for orca_key in ORCA_KEYS for time in range(20)]

        def press():
            for orca_key, burst in bursts:
                asked = self.orca.mark()
                self.desk.key(*burst, orca_key + "+n", orca_key + "+t")
                self.orca.wait_for_time("%s+T after %r" % (orca_key, burst), asked)
        self.keys_on_a_busy_machine(press, "".join(burst for _, burst in bursts))

    def test_a_failed_print_is_heard_as_the_failure_box_and_not_thanked(self):
        # A print server that is not there.
        nowhere = {"CUPS_SERVER": os.path.join(self.desk.folder.name, "no-cups.sock"),
                   "CUPS_SERVERROOT": self.desk.folder.name, "LPDEST": None, "PRINTER": None}
        mark = self.start_program(nowhere)
        self.orca.wait_for("the program starts", mark, ORDER[0][2])
        mark = self.orca.mark()
        self.key_heard("the failure box", ["Return"], mark,
                       ["alert Unable To Print, Please Check Your Printer.",
                        "cannot be reached", button("OK")])
        self.key_heard("the order window again", ["Return"], mark, [WINDOW_AGAIN, "Company"])
        # Where am I (keypad Enter) answers after anything the print left to say: a thanks
        # would come before its answer.
        asked = self.orca.mark()
        self.desk.key("KP_Enter")
        # Its whole answer, the selection too: flat review below takes Orca's next words for
        # the window's bottom line.
        self.orca.wait_for("where am I", asked, [field("Company"), "Company selected."])
        said = self.orca.since(mark)
        self.assertFalse([words for words in said if "THANKS" in words], said)
        # The card marks are back, and flat review reads them as before the print; the banner
        # taken back is gone from it too.
        review = self.flat_review()
        self.assertIn("VISA, MasterCard, American Express Cards, Discover", review)
        self.assertNotIn("THANKS", review)
        self.assert_little_output()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    unittest.main()

"""Started processes: each in a process group of its own, gone when the test ends.

Every process a test starts here runs in a new session (its own process group), dies with the
test should the test be killed outright, and is stopped with everything it started in that group
when the test is done. Waits are for a thing to happen (a line on a pipe, a condition), each with
a deadline, never a fixed pause.
"""

import ctypes
import os
import select
import signal
import subprocess
import time

STARTUP_SECONDS = 30

_LIBC = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36


def die_with_parent():
    """In a started process: should the test be killed outright, the process goes too."""
    _LIBC.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def reap_orphans_here():
    """Processes that a bus or a manager starts and leaves behind come to this process to be
    reaped, instead of to init, so that they can be waited for and counted."""
    _LIBC.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def wait_until(what, condition, seconds=15):
    """condition()'s first true value, asked again until the time runs out."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def read_line(fd, what, seconds=STARTUP_SECONDS):
    """The first line written to a pipe, as Xvfb -displayfd names its display and dbus-daemon
    its address once they take clients. Closes fd."""
    data = b""
    deadline = time.monotonic() + seconds
    try:
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise RuntimeError(what + " did not start")
            chunk = os.read(fd, 4096)
            if not chunk:
                raise RuntimeError(what + " ended at start")
            data += chunk
    finally:
        os.close(fd)
    return data.decode().splitlines()[0].strip()


def processes_by_group():
    """The running processes (zombies not counted) and their process groups."""
    groups = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue  # gone meanwhile
            if fields[0] != "Z":
                groups[int(entry)] = int(fields[2])  # state, parent, then the group
    return groups


def _reap_orphans():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def _group_running(group):
    try:
        os.killpg(group, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return group in processes_by_group().values()


def stop_group(process, seconds=5):
    """Ends a started process and everything in its group: politely, then by force."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            process.poll()  # reaps the leader, our own child
            _reap_orphans()
            if not _group_running(process.pid):
                break
            time.sleep(0.05)
        if not _group_running(process.pid):
            break
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        pass


class ProcessGroups:
    """The processes one test started, each the leader of its own group, with one log."""

    def __init__(self, log, cwd=None):
        self._log = log
        self._cwd = cwd
        self._started = []

    def spawn(self, command, env, pass_fds=(), log=True, output=None):
        """output: a file descriptor for stdout and stderr instead of the log."""
        if output is None:
            output = self._log if log else subprocess.DEVNULL
        process = subprocess.Popen(command, env=env, pass_fds=pass_fds,
                                   stdin=subprocess.DEVNULL, stdout=output,
                                   stderr=subprocess.STDOUT, start_new_session=True,
                                   preexec_fn=die_with_parent, cwd=self._cwd)
        self._started.append(process)
        return process

    def stop(self, process):
        stop_group(process)
        if process in self._started:
            self._started.remove(process)

    def stop_all(self):
        """Stops every group, the last started first; the pids still running in them."""
        groups = {process.pid for process in self._started}
        for process in reversed(self._started):
            stop_group(process)
        self._started.clear()
        _reap_orphans()
        return [pid for pid, group in processes_by_group().items() if group in groups]

"""A private CUPS print server for a test, through tools/print-server (the one way the project
starts one)."""

import glob
import os
import shutil
import subprocess
import tempfile

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))))
PRINT_SERVER = os.path.join(SOURCE_ROOT, "tools", "print-server")


class PrintServer:
    """A private cupsd with one raw queue, its default, keeping every job's document."""

    def __init__(self, queue="Desktop"):
        self.state = tempfile.mkdtemp(prefix="zentrova-desktop-cups-")
        self.socket_dir = tempfile.mkdtemp(prefix="zentrova-cups-", dir="/tmp")
        self.client_root = tempfile.mkdtemp(prefix="zentrova-desktop-client-")
        subprocess.run([PRINT_SERVER, "start", "--state", self.state, "--socket-dir",
                        self.socket_dir, "--raw", queue, "--default", queue],
                       check=True, stdout=subprocess.DEVNULL)
        self.socket = os.path.join(self.socket_dir, "cups.sock")

    def environment(self):
        """What the program's environment needs to print here."""
        return {"CUPS_SERVER": self.socket, "CUPS_SERVERROOT": self.client_root,
                "LPDEST": None, "PRINTER": None}

    def documents(self):
        """The documents of the jobs printed so far, oldest first."""
        return sorted(glob.glob(os.path.join(self.state, "spool", "d*-001")),
                      key=lambda path: int(os.path.basename(path)[1:].split("-")[0]))

    def stop(self):
        # Run as root, the server keeps its files beside the socket; the state folder links
        # to them.
        files = os.path.realpath(self.state)
        subprocess.run([PRINT_SERVER, "stop", "--state", self.state], check=False,
                       stdout=subprocess.DEVNULL)
        for folder in (files, self.state, self.socket_dir, self.client_root):
            if os.path.islink(folder):
                os.unlink(folder)
            else:
                shutil.rmtree(folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

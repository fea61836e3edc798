"""The Debian release the tests run on, read once: where a window manager of one release treats
the windows otherwise, the tests' tables give a value per release."""


def _codename(path="/etc/os-release"):
    try:
        with open(path) as release:
            for line in release:
                name, _, value = line.strip().partition("=")
                if name == "VERSION_CODENAME":
                    return value.strip('"')
    except OSError:
        pass
    return None


# bookworm (Debian 12) or trixie (Debian 13).
RELEASE = _codename()


def on_this_release(value):
    """value itself, or where it is a dict by release (Debian 12 and Debian 13 differ), this
    release's entry."""
    if isinstance(value, dict):
        if RELEASE not in value:
            raise LookupError("no value for release %r in %r" % (RELEASE, value))
        return value[RELEASE]
    return value

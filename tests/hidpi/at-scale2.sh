#!/usr/bin/env bash
# Runs a command on a private X server at 192 DPI (2560 x 2048, twice the usual 1280 x 1024)
# with Qt's scale factor 2, as a high-resolution screen shows the program. The server picks a
# free display number and is stopped when the command ends, whatever its outcome.
#   at-scale2.sh COMMAND [ARGUMENT...]
set -euo pipefail
work="$(mktemp -d)"
server=""
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 2560x2048x24 -dpi 192 -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
server=$!
for _ in $(seq 300); do  # up to 30 s for the server to accept clients
    [ -s "$work/display" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        echo "at-scale2.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
[ -s "$work/display" ] || { echo "at-scale2.sh: Xvfb reported no display" >&2; exit 1; }

status=0
DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$@" || status=$?
exit "$status"

#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb), so that a test that clicks or reads the
# screen never touches the user's desktop or another test's windows, and needs no X server
# running. The server picks a free display number and is stopped when the command ends,
# whatever its outcome.
#   own-x-server.sh [--screen WIDTHxHEIGHTxDEPTH] [--dpi DPI] COMMAND [ARGUMENT...]
set -euo pipefail
screen=1280x1024x24
dpi=96
while [ $# -gt 0 ]; do
    case $1 in
    --screen) screen=$2 && shift 2 ;;
    --dpi) dpi=$2 && shift 2 ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: own-x-server.sh [--screen WxHxD] [--dpi DPI] COMMAND..." >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "own-x-server.sh: Xvfb (Debian package xvfb) is needed" >&2; exit 1; }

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

# -noreset: no reset (and refused clients meanwhile) whenever the last client leaves.
Xvfb -displayfd 3 -screen 0 "$screen" -dpi "$dpi" -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
server=$!
for _ in $(seq 300); do  # up to 30 s for the server to accept clients
    [ -s "$work/display" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        echo "own-x-server.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
[ -s "$work/display" ] || { echo "own-x-server.sh: Xvfb reported no display" >&2; exit 1; }

status=0
DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"

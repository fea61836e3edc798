#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb), so that a test that clicks or reads the
# screen never touches the user's desktop or another test's windows, and needs no X server
# running. The server takes a free display and is stopped when the command ends, whatever its
# outcome. The Python test support starts it (zentrova_desktop/xserver.py), the one place that
# knows how the project's tests take an X display.
#   own-x-server.sh [--screen WIDTHxHEIGHTxDEPTH] [--dpi DPI] COMMAND [ARGUMENT...]
set -euo pipefail
options=()
while [ $# -gt 0 ]; do
    case $1 in
    --screen | --dpi) options+=("$1" "$2") && shift 2 ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: own-x-server.sh [--screen WxHxD] [--dpi DPI] COMMAND..." >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "own-x-server.sh: Xvfb (Debian package xvfb) is needed" >&2; exit 1; }
exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/zentrova_desktop" xvfb "${options[@]}" -- "$@"

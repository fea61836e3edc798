#!/bin/sh
# Drives the real program on the X server in $DISPLAY and checks that it ends in both orders of
# closing its two windows:
#   closing-ends-program.sh PROGRAM service-first   "&OK" hides the service window, then Esc
#                                                   closes the order window: the hidden window
#                                                   closes with it and the program ends
#   closing-ends-program.sh PROGRAM order-first     Esc closes the order window while the service
#                                                   window is shown: that one stays open, and
#                                                   its "&OK" then closes it and ends the program
# It clicks at fixed places, so it runs on an X server of its own (tests/support/own-x-server.sh)
# with no window manager. The places come from the windows' layouts: the order window's client
# area is at (29, 24) with "Credit Card Info!" at (413, 340), 146 x 34; the service window's
# client area is at (108, 129) with "&OK" at (365, 272), 64 x 21.
set -u
program=$1
order=$2

fail() {
    echo "FAIL: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

# Waits (at most about ten seconds, only so that a fault cannot hang the test) until the
# condition given as a command holds.
wait_until() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || return 1
        sleep 0.1
    done
}

visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
hidden() { ! visible "$1"; }
running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }
click() { xdotool mousemove --sync "$1" "$2" click 1; }

press_credit_card_info() { click 515 381; }
press_ok() { click 505 411; }
press_escape_in_order_window() {
    xdotool windowfocus --sync "$order_window" && xdotool key Escape
}

"$program" &
pid=$!
wait_until visible 'Order Form' || fail "the order window did not appear"
order_window=$(xdotool search --onlyvisible --name '^Order Form$' | head -n 1)

press_credit_card_info
wait_until visible Palvarin || fail "the service window did not appear"

case $order in
service-first)
    press_ok
    wait_until hidden Palvarin || fail "\"&OK\" did not hide the service window"
    running || fail "the program ended while its order window was open"
    visible 'Order Form' || fail "the order window went away with the service window"
    press_escape_in_order_window
    ;;
order-first)
    press_escape_in_order_window
    wait_until hidden 'Order Form' || fail "Esc did not close the order window"
    running || fail "the program ended while the service window was shown"
    visible Palvarin || fail "the shown service window closed with the order window"
    press_ok
    ;;
*)
    fail "unknown order of closing: $order"
    ;;
esac

wait_until ended || fail "the program did not end after both windows closed"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ok: $order"

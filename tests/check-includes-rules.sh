#!/usr/bin/env bash
# The include check refuses every system header that breaks a rule: a copy of the program's
# folders gets one wrong include at a time, and the check must fail on it, naming the file.
#   check-includes-rules.sh SOURCE_ROOT
set -euo pipefail
root=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zentrova-includes.XXXXXX")
trap 'rm -rf "$work"' EXIT

# file | include it must not have
cases=(
    'print/PrintFailureText.cpp|<cups/cups.h>'
    'core/AmountFormat.cpp|<QString>'
    'app/main.cpp|<cups/cups.h>'
    'ui/order/OrderWindow.cpp|<xcb/xcb.h>'
    'platform/BusyPointer.cpp|<xcb/xcb.h>'
    'platform/X11Connection.h|<xcb/xproto.h>'
)

copy_program() {
    rm -rf "$work/tree"
    mkdir "$work/tree"
    cp -r "$root"/{core,platform,print,ui,app} "$work/tree"/
}

copy_program
"$root/tools/check-includes" "$work/tree" >/dev/null || {
    echo "the unchanged program already breaks a rule" >&2
    exit 1
}

failed=0
for entry in "${cases[@]}"; do
    file=${entry%%|*}
    include=${entry#*|}
    copy_program
    sed -i "1a #include $include" "$work/tree/$file"
    if out=$("$root/tools/check-includes" "$work/tree" 2>&1); then
        echo "NOT REFUSED: $file including $include" >&2
        failed=1
    elif ! grep -q "^$file:2: " <<<"$out"; then
        echo "refused without naming $file:2 for $include:" >&2
        echo "$out" >&2
        failed=1
    else
        echo "refused: $file including $include"
    fi
done
exit "$failed"

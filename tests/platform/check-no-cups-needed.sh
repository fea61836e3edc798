#!/usr/bin/env bash
# The program must start without libcups and the libraries it brings: neither the program nor
# any library it needs at start-up may name it.
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

dynamic=$(readelf -d "$program")
grep -q '(NEEDED).*\[libQt6Widgets\.so' <<<"$dynamic" || fail "readelf shows no needed libraries: $dynamic"
if grep '(NEEDED).*\[libcups' <<<"$dynamic"; then
    fail "$program needs libcups at start-up"
fi
libraries=$(ldd "$program")
grep -q 'libQt6Widgets\.so' <<<"$libraries" || fail "ldd shows no libraries: $libraries"
if grep 'libcups' <<<"$libraries"; then
    fail "a library that $program needs at start-up brings libcups"
fi
echo "$program starts without libcups ($(wc -l <<<"$libraries") libraries)"

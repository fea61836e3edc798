#!/usr/bin/env bash
# Runs the leak probe with the sanitizers' options every test gets (LSAN_OPTIONS naming
# lsan.supp) and checks what LeakSanitizer makes of it: with nothing of its own leaked, the probe
# ends cleanly (Qt's own leaks are suppressed); with an object of its own leaked, the probe fails
# and the report shows that object, allocated in the probe's own code.
#   check-leak-report.sh PROBE none|own-object
set -uo pipefail
probe=$1 case=$2
case ${LSAN_OPTIONS:-} in
*suppressions=*lsan.supp*) ;;
*)
    echo "check-leak-report.sh: LSAN_OPTIONS names no lsan.supp; run it through ctest, with" \
        "the options the sanitizer build gives every test (tests/CMakeLists.txt)" >&2
    exit 1
    ;;
esac
report=$("$probe" "$case" 2>&1)
status=$?
fail() {
    printf '%s\n' "$report"
    echo "check-leak-report.sh ($case): $1 (exit status $status)" >&2
    exit 1
}
case $case in
none)
    [ "$status" -eq 0 ] || fail "the probe that leaks nothing of its own failed"
    ! grep -q 'LeakSanitizer' <<<"$report" || fail "a leak was reported"
    ;;
own-object)
    [ "$status" -ne 0 ] || fail "the probe's own leak did not fail it"
    grep -q 'ERROR: LeakSanitizer: detected memory leaks' <<<"$report" || fail "no leak report"
    # The object is allocated in the probe's own function. A QObject and its private part
    # point at each other, so LeakSanitizer calls both an indirect leak.
    grep -A4 -E '^(Direct|Indirect) leak' <<<"$report" | grep -q 'in LeakAnObjectOfItsOwn' ||
        fail "the report shows no leak allocated in LeakAnObjectOfItsOwn"
    ;;
*)
    echo "usage: check-leak-report.sh PROBE none|own-object" >&2
    exit 2
    ;;
esac
echo "check-leak-report.sh ($case): as expected"

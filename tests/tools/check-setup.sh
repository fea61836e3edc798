#!/usr/bin/env bash
# The newcomer's first steps with the two commands, each case on a copy of tools/ in a scratch
# checkout, with recording stand-ins for the commands that would install, build or serve, so that
# nothing on this machine is installed, built or started.
#   check-setup.sh SOURCE_DIR CASE
#     install-line        the line a normal user is told to run, with and without sudo
#     run-without-display tools/run with neither DISPLAY nor WAYLAND_DISPLAY
#     test-summary        tools/test stopping for missing packages still ends with its summary
set -euo pipefail
source_dir=$1 case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

checkout=$work/checkout
mkdir -p "$checkout"
cp -r "$source_dir/tools" "$checkout/tools"
chmod -R a+rX "$work"

# Stand-ins that write their name and arguments to $work/calls.log and succeed.
stand_ins=$work/stand-ins
mkdir -p "$stand_ins"
record() {
    local name
    for name in "$@"; do
        printf '#!/bin/sh\necho "%s $*" >>%s/calls.log\n' "$name" "$work" >"$stand_ins/$name"
        chmod a+rx "$stand_ins/$name"
    done
}
touch "$work/calls.log"
chmod a+rw "$work/calls.log"

# As root, the normal user's cases run as nobody.
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    else
        "$@"
    fi
}

packages="cmake zentrova-no-such-package"

case $case in
install-line)
    # The line as printed is run through recording sudo/su and apt-get: each gets exactly the
    # arguments the user's shell would give it.
    record apt-get dpkg-query
    printf '#!/bin/sh\necho "sudo $*" >>%s/calls.log\nexec "$@"\n' "$work" >"$stand_ins/sudo"
    printf '#!/bin/sh\necho "su $1 $2" >>%s/calls.log\nexec /bin/sh -c "$3"\n' "$work" >"$stand_ins/su-as-root"
    chmod a+rx "$stand_ins/sudo" "$stand_ins/su-as-root"
    expected_apt="apt-get update
apt-get install -y --no-install-recommends $packages"
    for sudo in with without; do
        bin=$work/bin-$sudo
        mkdir -p "$bin"
        ln -s "$stand_ins/apt-get" "$bin/apt-get"
        ln -s "$stand_ins/dpkg-query" "$bin/dpkg-query"
        for tool in bash dirname grep id; do
            ln -s "$(command -v $tool)" "$bin/$tool"
        done
        [ $sudo = with ] && ln -s "$stand_ins/sudo" "$bin/sudo"
        : >"$work/calls.log"
        status=0
        output=$(as_user env -i PATH="$bin" bash -c \
            "source '$checkout/tools/setup-common.sh' && zentrova_install_packages $packages" 2>&1) ||
            status=$?
        [ "$status" -ne 0 ] || fail "$sudo sudo: missing packages did not stop the normal user"
        line=$(sed -n 's/^  //p' <<<"$output")
        if [ $sudo = with ]; then
            expected="sudo apt-get update && sudo apt-get install -y --no-install-recommends $packages"
        else
            expected="su - -c 'apt-get update && apt-get install -y --no-install-recommends $packages'"
        fi
        [ "$line" = "$expected" ] || fail "$sudo sudo the line reads: $line"$'\n'"expected: $expected"
        [ "$(head -n 1 <<<"$output")" = "Missing Debian packages. Install them with:" ] ||
            fail "$sudo sudo the message reads: $output"

        # Pasted as it stands into the user's shell.
        : >"$work/calls.log"
        ln -s "$stand_ins/su-as-root" "$bin/su"
        env -i PATH="$bin" bash -c "$line"
        calls=$(cat "$work/calls.log")
        if [ $sudo = with ]; then
            expected_calls="sudo apt-get update
apt-get update
sudo apt-get install -y --no-install-recommends $packages
apt-get install -y --no-install-recommends $packages"
        else
            expected_calls="su - -c
$expected_apt"
        fi
        [ "$calls" = "$expected_calls" ] ||
            fail "$sudo sudo the pasted line ran:"$'\n'"$calls"$'\n'"expected:"$'\n'"$expected_calls"
    done
    echo "the install line works as printed with and without sudo"
    ;;
run-without-display)
    record apt-get apt dpkg dpkg-query cmake ninja cupsd lpstat lpadmin
    status=0
    output=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$stand_ins:$PATH" \
        timeout 20 "$checkout/tools/run" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "tools/run without a display ended with status $status: $output"
    [ "$(wc -l <<<"$output")" -eq 1 ] || fail "tools/run said more than one line: $output"
    grep -q 'no graphical session' <<<"$output" && grep -q 'DISPLAY' <<<"$output" &&
        grep -q 'WAYLAND_DISPLAY' <<<"$output" || fail "tools/run said: $output"
    [ ! -s "$work/calls.log" ] || fail "tools/run started: $(cat "$work/calls.log")"
    [ "$(ls -A "$checkout")" = tools ] || fail "tools/run made: $(ls -A "$checkout")"
    echo "tools/run without a display: $output"
    ;;
test-summary)
    # dpkg-query knows no package, so everything is missing.
    printf '#!/bin/sh\nexit 1\n' >"$stand_ins/dpkg-query"
    chmod a+rx "$stand_ins/dpkg-query"
    record apt-get cmake ctest
    status=0
    output=$(as_user env PATH="$stand_ins:$PATH" timeout 20 "$checkout/tools/test" 2>&1) || status=$?
    [ "$status" -ne 0 ] || fail "tools/test went on with packages missing: $output"
    grep -q 'Missing Debian packages' <<<"$output" || fail "tools/test did not name the packages: $output"
    [ "$(tail -n 1 <<<"$output")" = "0 passed, 1 failed" ] ||
        fail "tools/test did not end with its summary: $output"
    [ ! -s "$work/calls.log" ] || fail "tools/test went on to: $(cat "$work/calls.log")"
    echo "tools/test with packages missing ends: $(tail -n 1 <<<"$output")"
    ;;
*) fail "unknown case $case" ;;
esac

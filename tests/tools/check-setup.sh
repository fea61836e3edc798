#!/usr/bin/env bash
# The newcomer's first steps with the two commands, each case on a copy of tools/ in a scratch
# checkout, with recording stand-ins for the commands that would install, build or serve, so that
# nothing on this machine is installed, built or started.
#   check-setup.sh SOURCE_DIR CASE
#     install-line              the lines a normal user is told to run, by what sudo allows
#     run-without-display       tools/run with neither DISPLAY nor WAYLAND_DISPLAY
#     run-with-dead-display     tools/run with displays that no running server answers
#     run-with-live-display     tools/run with a real X server, by socket file, abstract, TCP
#     code-checks-without-files check-format and check-tidy without .git, and finding no file
#     test-summary        tools/test stopping for missing packages still ends with its summary
#     preset-folder       the build folder a preset names, as the tools ask it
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
    # For each way sudo can answer, the lines as printed are run through recording sudo/su and
    # apt-get: each gets exactly the arguments and DEBIAN_FRONTEND the user's shell would give it.
    printf '#!/bin/sh\necho "apt-get[$DEBIAN_FRONTEND] $*" >>%s/calls.log\n' "$work" >"$stand_ins/apt-get"
    printf '#!/bin/sh\necho "su $1 $2" >>%s/calls.log\nexec /bin/sh -c "$3"\n' "$work" >"$stand_ins/su"
    record dpkg-query
    chmod a+rx "$stand_ins/apt-get" "$stand_ins/su"
    sudo_line="sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages"
    su_line="su - -c 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages'"
    or_su="or, where sudo does not let you, with root's password:"
    ran_sudo="sudo apt-get update
apt-get[] update
sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages
apt-get[noninteractive] install -y --no-install-recommends $packages"
    ran_su="su - -c
apt-get[] update
apt-get[noninteractive] install -y --no-install-recommends $packages"
    # sudo as it answers a user who: (none) has no sudo installed; (may) may run anything with
    # it, without a password; (may-not) may run nothing; (unknown) has some right that sudo
    # tells only after the password; (only-apt-get) may run apt-get alone, without a password.
    # Each: what sudo -n -l env, then sudo -n -v, answer (status and message, as sudo 1.9 does).
    cases=(
        "none||"
        "may|0 /usr/bin/env|0 "
        "may-not|1 sudo: a password is required|1 Sorry, user nobody may not run sudo on host."
        "unknown|1 sudo: a password is required|1 sudo: a password is required"
        "only-apt-get|1 |0 "
    )
    for entry in "${cases[@]}"; do
        IFS='|' read -r sudo list_answer validate_answer <<<"$entry"
        bin=$work/bin-$sudo
        mkdir -p "$bin"
        for tool in apt-get dpkg-query su; do
            ln -s "$stand_ins/$tool" "$bin/$tool"
        done
        for tool in bash dirname env grep id; do
            ln -s "$(command -v $tool)" "$bin/$tool"
        done
        if [ "$sudo" != none ]; then
            cat >"$bin/sudo" <<SUDO
#!/bin/sh
if [ "\$*" = "-n -l env" ]; then echo "${list_answer#* }" >&2; exit ${list_answer%% *}; fi
if [ "\$*" = "-n -v" ]; then echo "${validate_answer#* }" >&2; exit ${validate_answer%% *}; fi
echo "sudo \$*" >>$work/calls.log
exec env "\$@"
SUDO
            chmod a+rx "$bin/sudo"
        fi
        case $sudo in
        none | may-not) expected_lines=("$su_line") expected_runs=("$ran_su") ;;
        may) expected_lines=("$sudo_line") expected_runs=("$ran_sudo") ;;
        unknown | only-apt-get) expected_lines=("$sudo_line" "$su_line") expected_runs=("$ran_sudo" "$ran_su") ;;
        esac
        expected="Missing Debian packages. Install them with:
  ${expected_lines[0]}"
        [ ${#expected_lines[@]} -eq 1 ] || expected+=$'\n'"$or_su"$'\n'"  ${expected_lines[1]}"

        status=0
        output=$(as_user env -i PATH="$bin" bash -c \
            "source '$checkout/tools/setup-common.sh' && zentrova_install_packages $packages" 2>&1) ||
            status=$?
        [ "$status" -ne 0 ] || fail "sudo $sudo: missing packages did not stop the normal user"
        [ "$output" = "$expected" ] || fail "sudo $sudo: the message reads:"$'\n'"$output"$'\n'"expected:"$'\n'"$expected"

        # Each line pasted as it stands into the user's shell.
        mapfile -t lines < <(sed -n 's/^  //p' <<<"$output")
        for i in "${!lines[@]}"; do
            : >"$work/calls.log"
            env -i PATH="$bin" bash -c "${lines[$i]}"
            calls=$(cat "$work/calls.log")
            [ "$calls" = "${expected_runs[$i]}" ] ||
                fail "sudo $sudo: pasted, ${lines[$i]} ran:"$'\n'"$calls"$'\n'"expected:"$'\n'"${expected_runs[$i]}"
        done
    done
    echo "the install line works as printed for each way sudo answers"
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
run-with-dead-display)
    # A DISPLAY or WAYLAND_DISPLAY that names no running server is told before anything is
    # installed. The display number is one that no X server holds, by its sockets and TCP port.
    record apt-get apt dpkg dpkg-query cmake ninja cupsd lpstat lpadmin
    number=6543
    while [ -e /tmp/.X11-unix/X$number ] || grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix ||
        (: <"/dev/tcp/127.0.0.1/$((6000 + number))") 2>/dev/null; do
        number=$((number + 1))
    done
    advice="run it from a terminal on the desktop (X11 or Wayland), or log in with ssh -X."
    no_x="DISPLAY=:$number names no running X server"
    no_tcp_x="DISPLAY=127.0.0.1:$number.0 names no running X server"
    no_wayland="WAYLAND_DISPLAY=wayland-zentrova-none names no running Wayland compositor"
    # DISPLAY|WAYLAND_DISPLAY|what tools/run names in its one line
    cases=(
        ":$number||$no_x"
        "127.0.0.1:$number.0||$no_tcp_x"
        "|wayland-zentrova-none|$no_wayland"
        "|$work/wayland-zentrova-none|WAYLAND_DISPLAY=$work/wayland-zentrova-none names no running Wayland compositor"
        ":$number|wayland-zentrova-none|$no_x, and $no_wayland"
    )
    for entry in "${cases[@]}"; do
        IFS='|' read -r display wayland_display why <<<"$entry"
        status=0
        output=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY ${display:+DISPLAY=$display} \
            ${wayland_display:+WAYLAND_DISPLAY=$wayland_display} XDG_RUNTIME_DIR="$work" \
            PATH="$stand_ins:$PATH" timeout 20 "$checkout/tools/run" 2>&1) || status=$?
        expected="tools/run: no graphical session answers here ($why): $advice"
        [ "$status" -eq 1 ] || fail "tools/run with $entry ended with status $status: $output"
        [ "$output" = "$expected" ] || fail "tools/run with $entry said:"$'\n'"$output"$'\n'"expected:"$'\n'"$expected"
        [ ! -s "$work/calls.log" ] || fail "tools/run with $entry started: $(cat "$work/calls.log")"
    done
    [ "$(ls -A "$checkout")" = tools ] || fail "tools/run made: $(ls -A "$checkout")"
    echo "tools/run told each display that no server answers in one line"
    ;;
run-with-live-display)
    # A real X server at each place tools/run looks: its socket file, only its abstract socket
    # (as in a container that does not share /tmp), only TCP. tools/run goes on to install, which
    # for the normal user stops at the missing packages (dpkg-query knows none).
    printf '#!/bin/sh\nexit 1\n' >"$stand_ins/dpkg-query"
    chmod a+rx "$stand_ins/dpkg-query"
    # Xvfb's listening options|DISPLAY's host part
    cases=("-nolisten tcp|" "-nolisten tcp -nolisten unix|" "-listen tcp -nolisten unix -nolisten local|127.0.0.1")
    for entry in "${cases[@]}"; do
        IFS='|' read -r listen host <<<"$entry"
        exec {number_pipe}<> <(:)
        # shellcheck disable=SC2086  # the listening options are words of their own
        Xvfb -displayfd "$number_pipe" $listen -screen 0 640x480x24 >"$work/xvfb.log" 2>&1 &
        server=$!
        read -r -t 20 number <&"$number_pipe" || fail "Xvfb $listen did not start: $(cat "$work/xvfb.log")"
        exec {number_pipe}<&-
        status=0
        output=$(as_user env -u WAYLAND_DISPLAY DISPLAY="$host:$number" PATH="$stand_ins:$PATH" \
            timeout 20 "$checkout/tools/run" 2>&1) || status=$?
        kill "$server"
        wait "$server" || true
        [ "$status" -eq 1 ] && [ "$(head -n 1 <<<"$output")" = \
            "tools/run: [1/5] install: the Debian packages that building and running need" ] &&
            grep -q '^Missing Debian packages' <<<"$output" ||
            fail "tools/run with a server ($listen) at $host:$number ended with status $status: $output"
    done
    echo "tools/run went on to install with each kind of running X server"
    ;;
code-checks-without-files)
    # The code checks list the tree's files themselves (a source archive has no .git) and fail
    # where they find none; build folders stay out, as .gitignore says.
    find "$checkout/tools" '(' -name '*.cpp' -o -name '*.h' ')' -delete
    cp "$source_dir/.gitignore" "$source_dir/.clang-format" "$checkout/"
    mkdir -p "$checkout/build-run" "$checkout/shots" "$checkout/.git"
    printf 'int   badly ;\n' | tee "$checkout/build-run/a.cpp" "$checkout/shots/b.h" >"$checkout/.git/c.cpp"
    mkdir -p "$checkout/build" && echo '[]' >"$checkout/build/compile_commands.json"
    status=0
    output=$("$checkout/tools/check-format" 2>&1) || status=$?
    [ "$status" -ne 0 ] && grep -q 'check-format: no C++ files' <<<"$output" ||
        fail "check-format with no C++ files ended with status $status: $output"
    status=0
    output=$("$checkout/tools/check-tidy" build 2>&1) || status=$?
    [ "$status" -ne 0 ] && grep -q 'check-tidy: no C++ files of the program' <<<"$output" ||
        fail "check-tidy with no C++ files ended with status $status: $output"

    mkdir -p "$checkout/core" "$checkout/tests/core"
    printf 'int value = 0;\n' >"$checkout/core/Value.cpp"
    printf '#pragma once\n' >"$checkout/tests/core/Value.h"
    touch "$checkout/core/notes.txt" "$checkout/core/Value.cpp.user"
    listed=$("$checkout/tools/source-files" '*.cpp' '*.h')
    [ "$listed" = $'core/Value.cpp\ntests/core/Value.h' ] || fail "source-files listed: $listed"
    # ... the files git lists in a checkout of the same tree.
    rm -r "$checkout/.git" "$checkout/build"
    git -C "$checkout" init -q && git -C "$checkout" add -A
    from_git=$(git -C "$checkout" ls-files '*.cpp' '*.h')
    [ "$from_git" = "$listed" ] || fail "git ls-files lists: $from_git"
    output=$("$checkout/tools/check-format" 2>&1) || fail "check-format on two formatted files: $output"
    [ "$output" = "check-format: 2 files formatted as .clang-format says" ] ||
        fail "check-format on two formatted files said: $output"
    echo "the code checks list files without .git and fail on none"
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
preset-folder)
    # Presets of the test's own, the second one inheriting but naming its own folder.
    cat >"$checkout/CMakePresets.json" <<'PRESETS'
{"version": 6, "configurePresets": [
  {"name": "first", "binaryDir": "${sourceDir}/out one"},
  {"name": "second", "inherits": "first", "binaryDir": "${sourceDir}/out-2"}]}
PRESETS
    ask() { bash -c "source '$checkout/tools/setup-common.sh' && zentrova_preset_folder '$1'" 2>&1; }
    for entry in "first|out one" "second|out-2"; do
        output=$(ask "${entry%|*}") || fail "preset ${entry%|*}: $output"
        [ "$output" = "$checkout/${entry#*|}" ] || fail "preset ${entry%|*} gave: $output"
    done
    status=0
    output=$(ask third) || status=$?
    [ "$status" -ne 0 ] && grep -q "no configure preset 'third'" <<<"$output" ||
        fail "a missing preset ended with status $status: $output"
    echo "each preset's folder as CMakePresets.json names it; a missing preset fails"
    ;;
*) fail "unknown case $case" ;;
esac

#!/usr/bin/env bash
# tools/print-server --for-run: leaves a machine with a default printer alone, and elsewhere
# starts a private server whose PDF queue writes the printed form under the build folder.
# Arguments: the script, a scratch folder, the socket of a server that has a default printer,
# and a socket with no server behind it.
set -euo pipefail
script=$1 scratch=$2 served_socket=$3 no_server_socket=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
trap '"$script" --stop "$scratch/build" || true' EXIT

# A default printer is there: nothing to do, nothing to eval.
out=$(CUPS_SERVER=$served_socket "$script" --for-run "$scratch/build")
[ -z "$out" ] || fail "printed '$out' although the machine has a default printer"
[ ! -e "$scratch/build/print-server" ] || fail "started a server although one has a default printer"

# No print server at all: a private one with a PDF queue.
out=$(CUPS_SERVER=$no_server_socket "$script" --for-run "$scratch/build" 2>"$scratch/messages")
[[ $out =~ ^export\ CUPS_SERVER=\'(/tmp/zentrova-cups-[^\']+/cups.sock)\'$ ]] ||
    fail "unexpected output '$out'"
socket=${BASH_REMATCH[1]}
grep -q "printouts/order-form.pdf" "$scratch/messages" || fail "does not say where printouts go"
eval "$out"
[ "$(lpstat -d)" = "system default destination: Zentrova-PDF" ] || fail "no PDF default: $(lpstat -d)"

# Called again, it reuses the server it started.
again=$(CUPS_SERVER=$no_server_socket "$script" --for-run "$scratch/build" 2>/dev/null)
[ "$again" = "$out" ] || fail "second call gave '$again'"

printf 'Zentrova! test page\n' | lp -t "Zentrova! Order Form" >/dev/null
for _ in $(seq 1200); do
    [ -z "$(lpstat -o)" ] && break
    sleep 0.05
done
[ -z "$(lpstat -o)" ] || fail "job not finished: $(lpstat -o)"
pdf=$scratch/build/printouts/order-form.pdf
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "$pdf is not a plain PDF"
pdfinfo "$pdf" | grep -Eq '^Pages: +1$' || fail "$pdf is not one page"

"$script" --stop "$scratch/build"
[ ! -e "$socket" ] || fail "socket $socket left behind"
[ ! -e "$(dirname "$socket")" ] || fail "socket folder left behind"
[ ! -e "$(dirname "$socket")-state" ] || fail "server files left behind in $(dirname "$socket")-state"
echo "PASS"

#!/usr/bin/env bash
# Installs the built program into a scratch tree and builds its Debian package, then checks
# both the way a distribution would: desktop entry, AppStream data, icons, lintian.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build_dir" --prefix /usr >/dev/null
root="$work/root/usr"
for path in bin/zentrova-order share/applications/zentrova-order.desktop \
    share/metainfo/io.example.zentrova.OrderForm.metainfo.xml \
    share/man/man1/zentrova-order.1.gz share/doc/zentrova-order/copyright; do
    [ -f "$root/$path" ] || fail "install is missing $path"
done
for size in 32 48 64 128; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/zentrova-order.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    file "$icon" | grep -q "${size} x ${size}" || fail "icon $icon is not ${size}x${size}: $(file "$icon")"
done
[ -x "$root/bin/zentrova-order" ] || fail "the program is not executable"
desktop-file-validate "$root/share/applications/zentrova-order.desktop"
grep -q '^Exec=zentrova-order$' "$root/share/applications/zentrova-order.desktop" ||
    fail "the desktop entry does not start the installed program"
appstreamcli validate --no-net "$root/share/metainfo/io.example.zentrova.OrderForm.metainfo.xml" >/dev/null

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/zentrova-order_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in fonts-wine libqt6widgets6 libc6; do
    grep -q "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
# The program opens libcups at the first print, so only the declared dependency brings it.
grep -q 'libcups2 (>= 2\.4)' <<<"$depends" || fail "Depends lacks libcups2 (>= 2.4): $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = cups ] || fail "the package does not recommend cups"
# Read whole before matching: grep -q would close the pipe early and, under pipefail, fail it.
contents=$(dpkg-deb -c "$deb")
grep -q '\./usr/bin/zentrova-order$' <<<"$contents" || fail "the package lacks the program"
grep -q 'share/applications/zentrova-order.desktop$' <<<"$contents" || fail "no desktop entry"
grep -q 'share/icons/hicolor/128x128/apps/zentrova-order.png$' <<<"$contents" || fail "no icon"
# lintian prints E: lines for errors; warnings are reported but do not fail.
report=$(lintian --allow-root "$deb" 2>&1 || true)
echo "$report"
if grep -q '^E:' <<<"$report"; then
    fail "lintian reports errors"
fi
echo "installed tree and package are complete"

#!/usr/bin/env bash
# Installs the built program into a scratch tree and builds its Debian package, then checks
# both the way a distribution would (desktop entry, AppStream data, icons, lintian) and checks
# that every place naming who ships it names the expected vendor, maintainer, homepage and id.
# Runs the installed program once, for its window's class: on an X server of its own
# (own-x-server.sh).
#   check-package.sh BUILD_DIR VENDOR MAINTAINER_NAME MAINTAINER_EMAIL HOMEPAGE APPLICATION_ID
#                    [ABSENT_TEXT...]
# ABSENT_TEXT: texts that must appear nowhere in the package's fields and files (another
# vendor's name, say).
set -euo pipefail
build_dir=$1 vendor=$2 maintainer_name=$3 maintainer_email=$4 homepage=$5 application_id=$6
shift 6
absent_texts=("$@")
maintainer="$maintainer_name <$maintainer_email>"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

metainfo_path=share/metainfo/$application_id.metainfo.xml

# The class the program's window gives the window manager (the second string of WM_CLASS), read
# from the real window on this test's own X server: a launcher finds the running window by it.
window_class() {
    local program=$1 pid window class
    QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Order Form$' | head -n 1)
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    kill "$pid"
    wait "$pid" || true
    [ -n "$class" ] || fail "the window of $program gives no WM_CLASS"
    echo "$class"
}

# The value of key $2 in the [Desktop Entry] group of the entry $1.
entry_key() { sed -n "/^\[Desktop Entry\]$/,/^\[/ s/^$2=//p" "$1"; }

# The desktop entry as a launcher reads it: it starts the installed program (Exec) in no
# terminal, shows the installed icon (Icon), and knows the running window as its own
# (StartupWMClass, the window's class). desktop-file-validate accepts Terminal=true, and a
# launch from the menu would then open a terminal beside the window.
check_desktop_entry() {
    local root=$1 what=$2 entry=$1/share/applications/zentrova-order.desktop value size
    desktop-file-validate "$entry"
    value=$(entry_key "$entry" Terminal)
    [ "$value" = false ] || fail "the desktop entry of $what says Terminal=$value, not false"
    value=$(entry_key "$entry" Exec)
    [ "$value" = zentrova-order ] && [ -x "$root/bin/$value" ] ||
        fail "the desktop entry of $what starts '$value', not the installed zentrova-order"
    value=$(entry_key "$entry" Icon)
    for size in 32 48 64 128; do
        [ -f "$root/share/icons/hicolor/${size}x${size}/apps/$value.png" ] ||
            fail "the desktop entry of $what shows the icon '$value', which $what lacks at $size px"
    done
    value=$(entry_key "$entry" StartupWMClass)
    [ "$value" = "$class_of_window" ] ||
        fail "the desktop entry of $what says StartupWMClass=$value; the window's class is" \
            "'$class_of_window'"
}

# The files of an installed tree (the install, or the package unpacked) under $1/usr.
check_tree() {
    local root=$1/usr what=$2 path size icon
    for path in bin/zentrova-order share/applications/zentrova-order.desktop "$metainfo_path" \
        share/man/man1/zentrova-order.1.gz share/doc/zentrova-order/copyright \
        share/doc/zentrova-order/changelog.gz; do
        [ -f "$root/$path" ] || fail "$what is missing $path"
    done
    [ "$(ls "$root/share/metainfo")" = "$application_id.metainfo.xml" ] ||
        fail "$what has other AppStream files: $(ls "$root/share/metainfo")"
    for size in 32 48 64 128; do
        icon="$root/share/icons/hicolor/${size}x${size}/apps/zentrova-order.png"
        [ -f "$icon" ] || fail "$what has no ${size}x${size} icon"
        file "$icon" | grep -q "${size} x ${size}" || fail "icon $icon is not ${size}x${size}: $(file "$icon")"
    done
    [ -x "$root/bin/zentrova-order" ] || fail "the program is not executable in $what"

    check_desktop_entry "$root" "$what"

    appstreamcli validate --no-net "$root/$metainfo_path" >/dev/null ||
        fail "appstreamcli validate --no-net refuses the AppStream data of $what:" \
            "$(appstreamcli validate --no-net "$root/$metainfo_path" 2>&1)"
    /usr/bin/python3 - "$root/$metainfo_path" "$application_id" "$vendor" "$homepage" <<'PYTHON' ||
import sys
import xml.etree.ElementTree as ElementTree
path, application_id, vendor, homepage = sys.argv[1:]
component = ElementTree.parse(path).getroot()
found = {
    "id": component.findtext("id"),
    "developer_name": component.findtext("developer_name"),
    "homepage": component.findtext("url[@type='homepage']"),
    "launchable": component.findtext("launchable[@type='desktop-id']"),
}
expected = {"id": application_id, "developer_name": vendor, "homepage": homepage,
            "launchable": "zentrova-order.desktop"}
wrong = [f"{key} is {found[key]!r}, not {expected[key]!r}" for key in expected
         if found[key] != expected[key]]
if wrong:
    sys.exit("; ".join(wrong))
PYTHON
        fail "the AppStream data of $what"

    local copyright=$root/share/doc/zentrova-order/copyright
    grep -qxF "Copyright: 2026 $vendor" "$copyright" ||
        fail "the copyright file of $what does not name $vendor: $(cat "$copyright")"
    grep -qxF "Source: $homepage" "$copyright" ||
        fail "the copyright file of $what does not name $homepage: $(cat "$copyright")"
    local signature
    signature=$(zcat "$root/share/doc/zentrova-order/changelog.gz" | grep '^ -- ')
    [[ $signature == " -- $maintainer  "* ]] ||
        fail "the changelog of $what is signed '$signature', not by $maintainer"

    local text
    for text in "${absent_texts[@]}"; do
        ! grep -rqF "$text" "$copyright" "$root/$metainfo_path" \
            "$root/share/applications/zentrova-order.desktop" ||
            fail "$what still names '$text'"
        ! zcat "$root/share/doc/zentrova-order/changelog.gz" | grep -qF "$text" ||
            fail "the changelog of $what still names '$text'"
    done
}

DESTDIR="$work/install" cmake --install "$build_dir" --prefix /usr >/dev/null
class_of_window=$(window_class "$work/install/usr/bin/zentrova-order")
check_tree "$work/install" "the installed tree"

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/zentrova-order_*.deb)
dpkg-deb -x "$deb" "$work/unpacked"
check_tree "$work/unpacked" "the package"

# Depends, against this machine, on which the package was built for its Debian release: this
# machine's packages satisfy it, and it names the package that holds, here, each library the
# program links and each file it opens by name (libcups at the first print, Qt's platform
# plugins for X11 and Wayland), whose names differ between releases (libcups2 on Debian 12,
# libcups2t64 on Debian 13), and the fonts the windows are drawn in.
depends=$(dpkg-deb -f "$deb" Depends)
dpkg-checkbuilddeps -d "$depends" /dev/null 2>/dev/null ||
    fail "this machine's packages do not satisfy Depends: $depends:" \
        "$(dpkg-checkbuilddeps -d "$depends" /dev/null 2>&1)"
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g')
# The package holding $1: by path (/lib and /usr/lib alike), or by a pattern of dpkg-query -S.
owner_of() {
    local owner
    owner=$(dpkg-query -S "$1" 2>/dev/null || dpkg-query -S "/usr${1#/usr}" 2>/dev/null ||
        dpkg-query -S "${1#/usr}" 2>/dev/null) || fail "no package holds $1"
    [ "$(wc -l <<<"$owner")" -eq 1 ] || fail "more than one package holds $1: $owner"
    echo "${owner%%[:,]*}"
}
program=$work/unpacked/usr/bin/zentrova-order
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "objdump finds no libraries that the program links"
required=(fonts-wine fonts-dejavu-core)
for soname in $needed; do
    path=$(ldd "$program" | awk -v soname="$soname" '$1 == soname && $2 == "=>" { print $3 }')
    [ -n "$path" ] || fail "ldd does not find $soname, which the program links"
    required+=("$(owner_of "$path")")
done
cups_package=$(owner_of '*/libcups.so.2')
required+=("$cups_package" "$(owner_of '*/qt6/plugins/platforms/libqxcb.so')"
    "$(owner_of '*/qt6/plugins/platforms/libqwayland-generic.so')")
for package in "${required[@]}"; do
    grep -qx "$package" <<<"$depends_names" || fail "Depends lacks $package: $depends"
done
# The program calls functions of libcups 2.4, and nothing but Depends brings the library.
cups_version=$(grep -oP "(^|, )\Q$cups_package\E \(>= \K[^)]+" <<<"$depends") ||
    fail "Depends names no least version of $cups_package: $depends"
dpkg --compare-versions "$cups_version" ge 2.4 ||
    fail "Depends allows $cups_package $cups_version, older than 2.4: $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = cups ] || fail "the package does not recommend cups"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
    fail "the package's Maintainer is '$(dpkg-deb -f "$deb" Maintainer)', not '$maintainer'"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] ||
    fail "the package's Homepage is '$(dpkg-deb -f "$deb" Homepage)', not '$homepage'"
control=$(dpkg-deb -f "$deb")
for text in "${absent_texts[@]}"; do
    ! grep -qF "$text" <<<"$control" || fail "the package's control fields still name '$text'"
done

# lintian prints E: lines for errors; warnings are reported but do not fail.
report=$(lintian --allow-root "$deb" 2>&1 || true)
echo "$report"
if grep -q '^E:' <<<"$report"; then
    fail "lintian reports errors"
fi
echo "installed tree and package are complete and name $maintainer, $homepage and $application_id"

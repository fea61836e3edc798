# Shared by tools/run and tools/test: the Debian packages the project needs and the build.
# Sourced, not run.

ZENTROVA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The Debian release of this machine: bookworm (12) or trixie (13).
ZENTROVA_RELEASE=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")

# What differs between the releases, and nothing else: the package of clang's runtime
# (sanitizers and libFuzzer) is named after clang's version, 14 on Debian 12, 19 on Debian 13.
declare -A ZENTROVA_CLANG_RUNTIME_OF=([bookworm]=libclang-rt-14-dev [trixie]=libclang-rt-19-dev)
ZENTROVA_CLANG_RUNTIME=${ZENTROVA_CLANG_RUNTIME_OF[$ZENTROVA_RELEASE]:-libclang-rt-dev}
# KWin's own keys (Alt+F4, Alt+Tab) go through the global-shortcut daemon: on Debian 12 kwin-x11
# brings it (libkf5globalaccel-bin), on Debian 13 it is a package of its own that kwin-x11 only
# recommends.
declare -A ZENTROVA_KWIN_SHORTCUTS_OF=([bookworm]="" [trixie]=kglobalacceld)
ZENTROVA_KWIN_SHORTCUTS=${ZENTROVA_KWIN_SHORTCUTS_OF[$ZENTROVA_RELEASE]:-}

# What building and running the program needs, and nothing else: tools/run installs only these.
# CUPS and its PDF filter are for the private printer tools/run starts where the machine has none.
ZENTROVA_RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-wayland libgl-dev libcups2-dev libxcb1-dev libfontconfig-dev
    fonts-wine fonts-dejavu-core
    cups cups-client cups-filters
)

# What tools/screenshot adds to the run set: a private X server, started by the tests' own Python
# support (tests/support/own-x-server.sh; python3 is in the run set already, named for it), the
# tool that finds the window and the one that takes its picture.
ZENTROVA_SCREENSHOT_PACKAGES=(xvfb python3 xdotool imagemagick)

# Everything needed to build, run and test: the run set, then what the tests, the code checks,
# the fuzzers and the packaging add. tools/test installs all of it. Add packages at the end.
ZENTROVA_PACKAGES=(
    "${ZENTROVA_RUN_PACKAGES[@]}"
    "${ZENTROVA_SCREENSHOT_PACKAGES[@]}"
    ccache
    libgtest-dev libgmock-dev libbenchmark-dev
    # Scripts the window's fonts lack, for the test that the program still finds their glyphs:
    # Chinese and Japanese (5 MB), Devanagari (0.2 MB).
    fonts-wqy-microhei fonts-lohit-deva
    cups-bsd poppler-utils
    x11-utils
    locales-all clang "$ZENTROVA_CLANG_RUNTIME" clang-format clang-tidy git python3
    # cpack -G DEB needs dpkg-dev (dpkg-shlibdeps) and file beside the run set: the README's
    # author section gives the line that adds them.
    desktop-file-utils appstream lintian dpkg-dev file
    python3-xlib at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus
    # The screen reader the Orca test listens to, speaking through speech-dispatcher's dummy
    # module (in the package itself).
    orca speech-dispatcher
    openbox fluxbox xfwm4 xterm wmctrl weston xwayland
    # The window managers of GNOME and KDE, and IceWM, for tests/desktop (GNOME Shell brings
    # gdbus too): 263 packages beside the rest, about 540 MB installed, 156 MB downloaded.
    icewm mutter gnome-shell kwin-x11 kwin-style-breeze ${ZENTROVA_KWIN_SHORTCUTS}
    # Wayland compositors of desktops, for the question that a compositor hides: sway with its
    # virtual keyboard (wtype), and KWin's.
    sway wtype kwin-wayland
    # The managers of MATE and Cinnamon and two tiling ones: about 33 packages beside the rest,
    # 34 MB installed, 7 MB downloaded. marco and muffin stop without the settings of their
    # desktop's settings daemon (the mouse's, the touchscreen's), which their packages do not
    # bring.
    marco mate-settings-daemon-common muffin cinnamon-settings-daemon awesome i3-wm
)

zentrova_missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            echo "$package"
    done
}

# The line that installs the given packages, as a normal user types it on this machine. The
# package lists come first (a new machine has none), Recommends stay out and no package asks a
# question (tzdata's would stop the install at the terminal), as on the root path. Through sudo
# where this user may run anything with it (Debian's sudoers lets the group sudo; a sudo that
# allows only some commands refuses DEBIAN_FRONTEND), else through su, which asks for root's
# password ("su -" gives root's own PATH, whose /usr/sbin dpkg needs); where sudo tells only
# after a password, both, the sudo line first.
zentrova_install_line() {
    local packages=$*
    local install="apt-get install -y --no-install-recommends $packages"
    local with_sudo="sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive $install"
    local with_su="su - -c 'apt-get update && DEBIAN_FRONTEND=noninteractive $install'"
    if ! command -v sudo >/dev/null; then
        echo "$with_su"
    elif id -nG | grep -qw sudo || sudo -n -l env >/dev/null 2>&1; then
        echo "$with_sudo"
    elif LC_ALL=C sudo -n -v 2>&1 | grep -q 'may not run sudo'; then
        echo "$with_su"
    else
        echo "$with_sudo"
        echo "$with_su"
    fi
}

# Installs what is missing as root; as anyone else prints the one line to run and fails.
zentrova_install_packages() {
    local missing
    mapfile -t missing < <(zentrova_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        local lines
        mapfile -t lines < <(zentrova_install_line "${missing[@]}")
        echo "Missing Debian packages. Install them with:" >&2
        echo "  ${lines[0]}" >&2
        if [ ${#lines[@]} -gt 1 ]; then
            echo "or, where sudo does not let you, with root's password:" >&2
            echo "  ${lines[1]}" >&2
        fi
        return 1
    fi
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# The build folder of the preset $1 of CMakePresets.json (its binaryDir), a full path: the one
# place the tools learn where a preset builds.
zentrova_preset_folder() {
    cmake -DPRESET="$1" -P "$ZENTROVA_ROOT/tools/preset-folder.cmake"
}

# Configures the preset $1 of CMakePresets.json, where every configuration is written, in its own
# build folder or in the folder $2. Compiles go through ccache where it is installed, with paths
# taken relative to the checkout: the preset "texts" differs from the normal build only in its
# generated header of build texts, so nearly all of it comes from the cache, which on a two-core
# CI machine saves a whole build.
zentrova_configure() {
    local preset=$1 build_dir=${2:-}
    local options=()
    if [ -n "$build_dir" ]; then
        options=(-B "$build_dir")
    fi
    if command -v ccache >/dev/null; then
        options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    export CCACHE_BASEDIR=$ZENTROVA_ROOT CCACHE_NOHASHDIR=true
    cmake -S "$ZENTROVA_ROOT" --preset "$preset" "${options[@]}" >/dev/null
}

# Configures and builds the preset $1, in its own build folder or in the folder $2.
zentrova_build() {
    zentrova_configure "$@" || return
    if [ -n "${2:-}" ]; then
        cmake --build "$2" --parallel "$(nproc)"
    else
        (cd "$ZENTROVA_ROOT" && cmake --build --preset "$1" --parallel "$(nproc)")
    fi
}

# Shared by tools/run and tools/test: the Debian packages the project needs and the build.
# Sourced, not run.

ZENTROVA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything needed to build, run and test, from Debian 12's archive.
ZENTROVA_PACKAGES=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev libgl-dev libcups2-dev libxcb1-dev libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-wine fonts-dejavu-core
    # Scripts the window's fonts lack, for the test that the program still finds their glyphs:
    # Chinese and Japanese (5 MB), Devanagari (0.2 MB).
    fonts-wqy-microhei fonts-lohit-deva
    cups cups-client cups-bsd cups-filters poppler-utils
    xvfb xauth xdotool imagemagick x11-utils
    locales-all clang libclang-rt-14-dev clang-format clang-tidy git python3
    desktop-file-utils appstream lintian dpkg-dev file
    python3-xlib at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus
    openbox fluxbox xfwm4 xterm wmctrl weston xwayland qt6-wayland
)

zentrova_missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            echo "$package"
    done
}

# Installs what is missing as root; as anyone else prints the one line to run and fails.
zentrova_install_packages() {
    local missing
    mapfile -t missing < <(zentrova_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures and builds into $1 with the extra CMake arguments that follow. Compiles go through
# ccache, with paths taken relative to the checkout: the second configuration of tools/test
# differs from the normal build only in its generated header of build texts, so nearly all of it
# comes from the cache, which on a two-core CI machine saves a whole build.
zentrova_build() {
    local build_dir=$1
    shift
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    export CCACHE_BASEDIR=$ZENTROVA_ROOT CCACHE_NOHASHDIR=true
    cmake -S "$ZENTROVA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${launcher[@]}" "$@" >/dev/null &&
        cmake --build "$build_dir" --parallel "$(nproc)"
}

#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Zam:
# the mingw-w64 cross compilers, Wine (64-bit only) and its fonts, Xvfb, Mesa's GL drivers,
# X11 screenshot tools, clang's fuzzer runtime and the native test libraries.
# Skips everything that is already there.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

want_pkg() {  # want_pkg PACKAGE [COMMAND-OR-FILE]
    local pkg=$1 probe=${2:-}
    if [ -n "$probe" ]; then
        if [ "${probe#/}" != "$probe" ]; then [ -e "$probe" ] && return 0
        else have_cmd "$probe" && return 0; fi
    fi
    have_pkg "$pkg" && return 0
    need+=("$pkg")
}

want_pkg cmake cmake
want_pkg g++ g++
want_pkg make make
want_pkg ninja-build ninja
# The install test builds the examples against zam.pc.
want_pkg pkgconf pkg-config
want_pkg g++-mingw-w64-x86-64-posix x86_64-w64-mingw32-g++-posix
want_pkg g++-mingw-w64-i686-posix i686-w64-mingw32-g++-posix
want_pkg wine64 /usr/lib/wine/wine64
want_pkg wine /usr/bin/wine
# Wine's own fonts: Marlett draws the caption buttons' glyphs.
want_pkg fonts-wine /usr/share/wine/fonts/marlett.ttf
# Liberation Mono: Courier New's metrics, for the status line under Wine.
want_pkg fonts-liberation /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf
want_pkg xvfb Xvfb
want_pkg xauth xauth
want_pkg x11-apps xwd
want_pkg x11-utils xdpyinfo
want_pkg imagemagick /usr/bin/convert-im6.q16
want_pkg libgl1-mesa-dri /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
want_pkg libglu1-mesa
want_pkg clang clang++
want_pkg libclang-rt-14-dev
want_pkg googletest /usr/src/googletest/CMakeLists.txt
want_pkg libbenchmark-dev /usr/include/benchmark/benchmark.h
want_pkg hyperfine hyperfine

if [ ${#need[@]} -eq 0 ]; then
    echo "setup: everything is installed"
    exit 0
fi

echo "setup: installing ${need[*]}"
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
echo "setup: done"

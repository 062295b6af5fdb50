#!/usr/bin/env bash
# Builds and runs every test of Zam on a fresh Debian 12 machine:
#  1. installs what is missing (tools/setup.sh),
#  2. builds the native configuration with AddressSanitizer and UBSan and runs its tests,
#  3. builds the Windows x86_64 configuration and runs its tests under Wine on Xvfb,
#  4. compiles the Windows i686 configuration (32-bit programs cannot run here),
#  5. when the fixed Wine is built (tools/build-fixed-wine.sh; this script does
#     not build it), checks that a GL child window's colours reach the X screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${ZAM_JOBS:-$(nproc)}

bash tools/setup.sh

step() { printf '\n== %s\n' "$*"; }

step "native build (ASan + UBSan)"
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug -DZAM_SANITIZE=ON >/dev/null
cmake --build build/native -j "$jobs"

step "Windows x86_64 build"
cmake -S . -B build/win64 -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build build/win64 -j "$jobs"

step "Windows i686 build (compile only)"
cmake -S . -B build/win32 -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build build/win32 -j "$jobs"

status=0
step "native tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/native --output-on-failure -j "$jobs" || status=1

step "Windows tests under Wine"
ZAM_WINEPREFIX="$root/build/wineprefix" tools/with-wine.sh \
    ctest --test-dir build/win64 --output-on-failure -j "$jobs" || status=1

step "GL child window on the X screen"
if tools/wine-paths.sh --fixed; then
    tools/check-gl-screen.sh build/win64 build/gl-screen.png || status=1
else
    echo "skipped: the fixed Wine is not built (tools/build-fixed-wine.sh builds it;"
    echo "tools/run.sh and tools/screenshot.sh do so by themselves)"
fi

if [ "$status" -eq 0 ]; then step "all tests passed"; else step "some tests FAILED"; fi
exit "$status"

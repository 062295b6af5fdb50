#!/usr/bin/env bash
# Builds one program of tools/win/ in a Windows x86_64 build folder unless it
# is there already.
#
#   tools/build-win-tool.sh BUILD_DIR TARGET
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1 target=$2
if [ ! -f "$build/$target.exe" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
    cmake --build "$build" -j2 --target "$target"
fi

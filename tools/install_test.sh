#!/usr/bin/env bash
# Installs a built Windows configuration into a temporary prefix and builds
# the two examples of examples/ against the installed package, once through
# find_package(Zam) (examples/consumer) and once through pkg-config, then
# runs all four programs under Wine with "--once" (each shows its dialog and
# ends by itself with status 0).
#
#   tools/install_test.sh [BUILD_DIR]     (default: build/win64)
#
# Against static libraries the programs are linked with -static, as the
# toolkit's own are, so that they need no MinGW runtime DLL beside them.
# Against a DLL build (ZAM_BUILD_SHARED) they are linked with the import
# libraries, and the installed DLLs are copied beside them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build/win64}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shared=0
grep -q '^ZAM_BUILD_SHARED:BOOL=ON$' "$build/CMakeCache.txt" && shared=1
if [ "$shared" = 1 ]; then link_flags="" pkg_static=""; else link_flags=-static pkg_static=--static; fi

echo "-- install into a temporary prefix ($([ "$shared" = 1 ] && echo DLLs || echo static))"
cmake --install "$build" --prefix "$work/prefix" >/dev/null

echo "-- find_package(Zam)"
cmake -G Ninja -S examples/consumer -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DCMAKE_EXE_LINKER_FLAGS="$link_flags" >/dev/null
cmake --build "$work/cmake" >/dev/null

echo "-- pkg-config"
mkdir -p "$work/pkg"
cp examples/zdl_dialog.zdl "$work/pkg/"
export PKG_CONFIG_LIBDIR="$work/prefix/lib/pkgconfig"
cc=x86_64-w64-mingw32-gcc-posix
for program in gl_dialog:zam-gl zdl_dialog:zam; do
    name=${program%%:*} package=${program#*:}
    # shellcheck disable=SC2046  # the flags are words
    $cc -std=c99 -Wall -Werror -mwindows $link_flags -o "$work/pkg/$name.exe" "examples/$name.c" \
        $(pkg-config --cflags $pkg_static --libs "$package")
done
if [ "$shared" = 1 ]; then
    cp "$work"/prefix/bin/*.dll "$work/cmake/"
    cp "$work"/prefix/bin/*.dll "$work/pkg/"
fi

echo "-- run under Wine"
export ZAM_INSTALL_TEST_DIR=$work
tools/with-wine.sh bash -c '
    status=0
    for dir in cmake pkg; do
        for name in gl_dialog zdl_dialog; do
            if (cd "$ZAM_INSTALL_TEST_DIR/$dir" && "$ZAM_WINE" "./$name.exe" --once); then
                echo "ok      $dir/$name"
            else
                echo "FAILED  $dir/$name"; status=1
            fi
        done
    done
    exit $status'

#!/usr/bin/env bash
# Builds Zam and runs the program on a fresh Debian 12 machine.
#
#   tools/run.sh                        the texture-warping window, texwarp
#   tools/run.sh --batch [VALUE1 VALUE2] the batch renderer zamwarp (defaults 0.5 0.5)
#
# Both first install what the machine lacks (tools/setup.sh) and build,
# once per machine, the Wine that shows GL child windows on screen
# (tools/build-fixed-wine.sh); without it the canvases stay black.
#
# The window: texwarp.exe is cross-built into build/win64 and started under
# that Wine, on your display when $DISPLAY names one that answers, otherwise
# on a private Xvfb display (the script says which). On a private display
# nobody can see the window: the script saves a picture of the screen to
# build/run/texwarp-screen.png after a few seconds and leaves the program
# running until you press Ctrl-C. The Wine prefix is build/run-wineprefix.
#
# The batch renderer draws offline what the right-hand canvas shows: it makes
# a test picture (build/run/picture.bmp, also a good picture to open in the
# window) and warps it onto the trapezoid with every filter.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

batch=0
if [ "${1:-}" = "--batch" ]; then
    batch=1
    shift
fi

bash tools/setup.sh
bash tools/build-fixed-wine.sh

out=build/run
mkdir -p "$out"

if [ "$batch" = 1 ]; then
    value1=${1:-0.5}
    value2=${2:-0.5}
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZAM_SANITIZE=OFF >/dev/null
    cmake --build build/release -j "${ZAM_JOBS:-$(nproc)}" --target zamwarp
    zamwarp=build/release/zamwarp
    "$zamwarp" --make-test-picture "$out/picture.bmp" 256
    for filter in linear bilinear ewa; do
        "$zamwarp" "$out/picture.bmp" "$out/warped-$filter.bmp" \
            --filter "$filter" --value1 "$value1" --value2 "$value2" --outline
    done
    echo
    echo "The picture and its warps are in $out/:"
    ls -1 "$out"/*.bmp
    exit 0
fi

cmake -S . -B build/win64 -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build build/win64 -j "${ZAM_JOBS:-$(nproc)}" --target texwarp
exe=$root/build/win64/texwarp.exe

# A picture to open: the batch renderer's test picture, made natively.
if [ ! -f "$out/picture.bmp" ]; then
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZAM_SANITIZE=OFF >/dev/null
    cmake --build build/release -j "${ZAM_JOBS:-$(nproc)}" --target zamwarp
    build/release/zamwarp --make-test-picture "$out/picture.bmp" 256 >/dev/null
fi
echo "A picture to open: $root/$out/picture.bmp (File > Open, or the toolbar's folder button)."

export ZAM_WINEPREFIX=${ZAM_WINEPREFIX:-$root/build/run-wineprefix}
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "texwarp: on your display $DISPLAY"
    export WINEPREFIX=$ZAM_WINEPREFIX WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    { read -r wine; read -r wineserver; } < <(tools/wine-paths.sh)
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "creating the Wine prefix $WINEPREFIX (once)"
        "$wine" wineboot --init >/dev/null 2>&1
        "$wineserver" -w
    fi
    # The status line's monospace face, as tools/with-wine.sh gives it.
    . tools/wine-fonts.sh
    zam_wine_monospace_font "$wine" "$wineserver" "$WINEPREFIX"
    status=0
    "$wine" "$exe" || status=$?
    "$wineserver" -w
    exit $status
fi

echo "texwarp: no display answers at \$DISPLAY (${DISPLAY:-unset}): on a private Xvfb display."
echo "Nobody sees it there; a picture of the screen goes to $out/texwarp-screen.png. Ctrl-C ends it."
exec tools/with-wine.sh bash -c '
    exe=$1 shot=$2
    # No window manager on this display: Wine draws the captions itself.
    "$ZAM_WINE" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    "$ZAM_WINE" "$exe" &
    pid=$!
    sleep 6
    if command -v import >/dev/null; then import -window root "$shot"; else xwd -root -silent | convert xwd:- "$shot"; fi
    echo "screen picture: $shot (display $DISPLAY)"
    wait "$pid"
' run "$exe" "$root/$out/texwarp-screen.png"

#!/usr/bin/env bash
# Checks that texwarp draws its canvases from the first frame: starts
# texwarp.exe under Wine on a private Xvfb display with no input at all,
# waits until its main window is on the screen, takes pictures of the screen
# and looks for the yellow 256 x 256 frames of both canvases, side by side.
#
#   tools/check-texwarp-first-frame.sh [WINDOWS_BUILD_DIR] [OUTPUT.png]
#   tools/check-texwarp-first-frame.sh --frames PICTURE   only the look-up
#
# Defaults: build/win64 (texwarp is built when missing) and
# build/texwarp-first-frame.png. Uses the Wine tools/with-wine.sh chooses
# (the fixed Wine when it is built). Exit status 0 when both frames are
# there.
#
# Nothing is sent to the program, so a canvas that is not drawn by itself
# stays black however long one waits: the first picture is taken as soon as
# the window is viewable (the program may still be painting it then), more
# follow until 30 s have passed, and the check fails when none of them shows
# both frames.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

# The canvases' frames on a picture: the yellow (#FFFF00) pixels grouped
# into 8-connected pieces, of which those with a bounding box of 256 x 256
# (give or take the line's rasterization) count. Prints "frame WxH+X+Y" for
# each one; succeeds when there are two on one row, one canvas apart
# (384 pixels and the 5 pixel gap between the canvases).
frames() {
    local picture=$1
    convert "$picture" -fill black +opaque '#FFFF00' -fill white -opaque '#FFFF00' \
        -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
        awk '
            # "  ID: WxH+X+Y CX,CY AREA srgb(255,255,255)"
            $NF ~ /255,255,255|white|gray\(255\)/ {
                split($2, g, /[x+]/)
                if (g[1] >= 255 && g[1] <= 258 && g[2] >= 255 && g[2] <= 258) {
                    printf "frame %s\n", $2
                    n++; x[n] = g[3]; y[n] = g[4]
                }
            }
            END {
                for (i = 1; i <= n; i++)
                    for (j = 1; j <= n; j++)
                        if (y[i] == y[j] && x[j] - x[i] >= 387 && x[j] - x[i] <= 391) found = 1
                exit found ? 0 : 1
            }'
}

if [ "${1:-}" = "--frames" ]; then
    frames "$2"
    exit
fi

build=$(realpath -m "${1:-$root/build/win64}")
out=$(realpath -m "${2:-$root/build/texwarp-first-frame.png}")
exe=$build/texwarp.exe

"$root/tools/build-win-tool.sh" "$build" texwarp

export ZAM_WINEPREFIX=${ZAM_WINEPREFIX:-$root/build/screenshot-wineprefix}
mkdir -p "$(dirname "$out")"

# Inside the display: the prefix as the run command has it (no window
# manager, so Wine draws the captions), the program started, the window
# waited for, then the pictures.
"$root/tools/with-wine.sh" bash -c '
    exe=$1 out=$2 check=$3
    "$ZAM_WINE" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    log=${out%.png}.log
    viewable() { xwininfo -name ZAMRUZeridez 2>/dev/null | grep -q "Map State: IsViewable"; }
    shot() { if command -v import >/dev/null; then import -window root "$out"; else xwd -root -silent | convert xwd:- "$out"; fi; }
    # A program that ends before its window appears is started once more
    # (what it printed is kept in the log): the check is about the first
    # frame, and a start that Wine itself failed says nothing about that.
    starts=0
    start_program() {
        starts=$((starts + 1))
        WINEDEBUG=-all,err+all "$ZAM_WINE" "$exe" >>"$log" 2>&1 </dev/null &
        pid=$!
        start=$(date +%s)
    }
    : >"$log"
    start_program
    until viewable; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"; code=$?
            echo "check-texwarp-first-frame: texwarp ended (status $code) before its window appeared; its output is in $log" >&2
            if [ "$starts" -lt 2 ]; then start_program; continue; fi
        fi
        if [ $(($(date +%s) - start)) -ge 60 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "check-texwarp-first-frame: FAILED: the window of texwarp did not appear" >&2
            shot
            exit 1
        fi
        sleep 0.1
    done
    shown=$(date +%s%N)
    status=1 pictures=0
    while :; do
        shot
        pictures=$((pictures + 1))
        if "$check" --frames "$out"; then status=0; break; fi
        [ $(( ($(date +%s%N) - shown) / 1000000 )) -ge 30000 ] && break
        sleep 0.2
    done
    echo "check-texwarp-first-frame: picture $pictures, $(( ($(date +%s%N) - shown) / 1000000 )) ms after the window appeared"
    kill "$pid" 2>/dev/null
    exit "$status"
' check-texwarp-first-frame "$exe" "$out" "$root/tools/check-texwarp-first-frame.sh" && status=0 || status=$?

if [ "$status" -eq 0 ]; then
    echo "check-texwarp-first-frame: both canvases show their frames without any input ($out)"
else
    echo "check-texwarp-first-frame: FAILED: the screen does not show both canvases' yellow frames ($out)" >&2
fi
exit "$status"

#!/usr/bin/env bash
# Shows a sample program of tools/win/ under Wine on a private Xvfb display
# and saves a PNG of the screen.
#
#   tools/screenshot.sh [OUTPUT.png] [WINDOWS_BUILD_DIR] [[PROGRAM:]SCENE]
#
# PROGRAM is sample_dialog (the default), sample_controls or texwarp_scenes
# (the texture-warping window); a scene naming
# a program alone ("sample_controls") shows that program without a scene.
# Defaults: build/PROGRAM.png and build/win64 (built when missing).
# SCENE is what the program shows when the picture is taken. sample_dialog:
# "menu" (its File menu open), "popup" (a popup dialog over it), "mouse" (a
# press on its canvas printed into the label under it), "form" (its form
# beside it, a telephone number typed into the masked text), "list" (the
# toolkit's list dialog over it). sample_controls:
# "stock" (the stock pictures' page), "drag" (the horizontal slider
# dragged), "press" (the play/pause button held down), "split" (the split
# box's handle dragged 60 pixels to the right), "spin" (the spin box's up
# arrow held down). texwarp_scenes:
# "linear" (the default), "bilinear", "ewa", "opengl" (zamwarp's test
# picture opened, that reconstruction selected, the sliders dragged to about
# 0.25 and 0.5), "wide" and "large" ("linear" with a 300 x 200 and a
# 1024 x 1024 picture) or "empty" (no picture). None: the main dialog alone.
# ZAM_WINEPREFIX chooses the Wine prefix (default build/screenshot-wineprefix).
# It builds the fixed Wine first (tools/build-fixed-wine.sh, once per
# machine), so that GL child windows show on the picture.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=sample_dialog
scene=${3:-}
if [ -n "$scene" ] && [ -f "$root/tools/win/${scene%%:*}.cpp" ]; then
    program=${scene%%:*}
    case $scene in *:*) scene=${scene#*:} ;; *) scene= ;; esac
fi
out=$(realpath -m "${1:-$root/build/$program.png}")
build=$(realpath -m "${2:-$root/build/win64}")
exe=$build/$program.exe

"$root/tools/build-win-tool.sh" "$build" "$program"

bash "$root/tools/build-fixed-wine.sh"

export ZAM_WINEPREFIX=${ZAM_WINEPREFIX:-$root/build/screenshot-wineprefix}
mkdir -p "$(dirname "$out")"

# Inside the display: start the program, give it time to appear, take the
# picture, then wait for the dialog to close by itself.
# Without a window manager on the display, Wine draws the windows' captions
# and borders itself ("Decorated" off in the prefix).
"$root/tools/with-wine.sh" bash -c '
    exe=$1 out=$2 scene=$3
    "$ZAM_WINE" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    "$ZAM_WINE" "$exe" 8 $scene >/dev/null 2>&1 </dev/null &
    pid=$!
    sleep 5
    if command -v import >/dev/null; then
        import -window root "$out"
    else
        xwd -root -silent | /usr/bin/convert xwd:- "$out"
    fi
    wait "$pid"
' screenshot "$exe" "$out" "$scene"
echo "screenshot: $out"

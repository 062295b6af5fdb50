#!/usr/bin/env bash
# Shows the sample dialog (tools/win/sample_dialog.cpp) under Wine on a
# private Xvfb display and saves a PNG of the screen.
#
#   tools/screenshot.sh [OUTPUT.png] [WINDOWS_BUILD_DIR] [SCENE]
#
# Defaults: build/sample_dialog.png and build/win64 (built when missing).
# SCENE is what the dialog shows when the picture is taken: "menu" (its File
# menu open), "popup" (a popup dialog over it), "mouse" (a press on its canvas
# printed into the label under it); none: the dialog alone.
# ZAM_WINEPREFIX chooses the Wine prefix (default build/screenshot-wineprefix).
# It builds the fixed Wine first (tools/build-fixed-wine.sh, once per
# machine), so that GL child windows show on the picture.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/sample_dialog.png}")
build=$(realpath -m "${2:-$root/build/win64}")
exe=$build/sample_dialog.exe
scene=${3:-}

"$root/tools/build-win-tool.sh" "$build" sample_dialog

bash "$root/tools/build-fixed-wine.sh"

export ZAM_WINEPREFIX=${ZAM_WINEPREFIX:-$root/build/screenshot-wineprefix}
mkdir -p "$(dirname "$out")"

# Inside the display: start the dialog, give it time to appear, take the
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

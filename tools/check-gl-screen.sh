#!/usr/bin/env bash
# Checks that a GL child window's pixels reach the X screen: runs
# tools/win/gl_child_probe.cpp under Wine on a private Xvfb display, takes a
# picture of the whole screen and looks for the probe's red and green halves
# at the child window's place.
#
#   tools/check-gl-screen.sh [WINDOWS_BUILD_DIR] [OUTPUT.png]
#
# Defaults: build/win64 (the probe is built when missing) and
# build/gl-screen.png. Uses the Wine tools/with-wine.sh chooses (the fixed
# Wine when it is built; ZAM_WINE=/usr/lib/wine/wine64 shows the system
# Wine's black child instead). Exit status 0 when the colours are there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win64}")
out=$(realpath -m "${2:-$root/build/gl-screen.png}")
exe=$build/gl_child_probe.exe

"$root/tools/build-win-tool.sh" "$build" gl_child_probe

export ZAM_WINEPREFIX=${ZAM_WINEPREFIX:-$root/build/screenshot-wineprefix}
mkdir -p "$(dirname "$out")"
report=$(mktemp)
trap 'rm -f "$report"' EXIT

# Inside the display: start the probe, wait until it has drawn and said where
# its child is, take the picture, then let the probe close by itself.
"$root/tools/with-wine.sh" bash -c '
    exe=$1 out=$2 report=$3
    "$ZAM_WINE" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    "$ZAM_WINE" "$exe" 8 >"$report" 2>/dev/null </dev/null &
    pid=$!
    for _ in $(seq 1 100); do grep -q "^child " "$report" && break; sleep 0.1; done
    sleep 2
    if command -v import >/dev/null; then
        import -window root "$out"
    else
        xwd -root -silent | convert xwd:- "$out"
    fi
    wait "$pid"
' check-gl-screen "$exe" "$out" "$report"

# The probe's lines end in CR LF.
read -r word x y w h < <(tr -d '\r' <"$report") || true
if [ "${word:-}" != child ]; then
    echo "check-gl-screen: FAILED: the probe did not report its GL child window (screen: $out)" >&2
    exit 1
fi
pixel() { convert "$out" -format "%[hex:u.p{$1,$2}]" info: | cut -c1-6; }
status=0
# A quarter and three quarters across the child, half way down.
for probe in "red $((x + w / 4)) FF0000" "green $((x + 3 * w / 4)) 00FF00"; do
    read -r name px want <<<"$probe"
    got=$(pixel "$px" $((y + h / 2)))
    if [ "$got" = "$want" ]; then
        echo "check-gl-screen: $name at ($px,$((y + h / 2))): #$got"
    else
        echo "check-gl-screen: FAILED: expected $name #$want at ($px,$((y + h / 2))), the screen shows #$got" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "check-gl-screen: the GL child window is on the screen ($out)"
exit "$status"

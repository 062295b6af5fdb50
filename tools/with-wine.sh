#!/usr/bin/env bash
# Runs a command with what the Windows programs need under Wine: an Xvfb
# display, a private WINEPREFIX and one persistent wineserver. Whatever it
# starts is stopped again when the command ends, on failure too.
#
#   tools/with-wine.sh COMMAND [ARGS...]
#
# ZAM_WINEPREFIX chooses the prefix (default: build/wineprefix in the tree).
# The Wine is the one tools/wine-paths.sh names (the fixed Wine of
# tools/build-fixed-wine.sh when it is built, else the system's); ZAM_WINE,
# a wine64 path, chooses another. The command finds it in ZAM_WINE too.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${ZAM_WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ -n "${ZAM_WINE:-}" ]; then
    wine=$ZAM_WINE
    wineserver=$(dirname "$ZAM_WINE")/wineserver
else
    { read -r wine; read -r wineserver; } < <("$root/tools/wine-paths.sh")
fi
export ZAM_WINE=$wine

xvfb_pid=
cleanup() {
    "$wineserver" -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
    return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A free display number: no lock file and no socket.
display=
for n in $(seq 90 160); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "with-wine: no free X display" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "with-wine: Xvfb did not start" >&2; exit 1; }

mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "with-wine: creating the Wine prefix $WINEPREFIX" >&2
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
fi
# Debian's Wine does not put its own TrueType fonts into a new prefix, so
# captions fall back to another font and show "0 1 r" for their buttons.
# Marlett, the caption buttons' glyphs, is all they need.
marlett=/usr/share/wine/fonts/marlett.ttf
fonts_dir=$WINEPREFIX/drive_c/windows/Fonts
if [ -f "$marlett" ] && [ -d "$fonts_dir" ] && [ ! -f "$fonts_dir/marlett.ttf" ]; then
    cp "$marlett" "$fonts_dir/"
fi
"$wineserver" -p
"$@"

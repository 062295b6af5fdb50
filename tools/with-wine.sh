#!/usr/bin/env bash
# Runs a command with what the Windows programs need under Wine: an Xvfb
# display, a private WINEPREFIX and one persistent wineserver. Whatever it
# starts is stopped again when the command ends, on failure too.
#
#   tools/with-wine.sh COMMAND [ARGS...]
#
# ZAM_WINEPREFIX chooses the prefix (default: build/wineprefix in the tree);
# ZAM_WINE_TESTING=1 sets it up for the test suites (below).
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

# Xvfb picks a free display number itself and writes it when it is ready,
# so several of these can start at once.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 1 100); do
    display=$(head -n 1 "$display_file")
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
rm -f "$display_file"
[ -n "$display" ] || { echo "with-wine: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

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
# ---- Status line font -------------------------------------------------------
# The toolkit asks for Courier New, which a new prefix lacks: the status line
# would fall back to a proportional face. Liberation Mono (fonts-liberation)
# has Courier New's metrics; it goes into the prefix's Fonts folder and Wine
# is told to give it for that name. Shared with tools/run.sh.
# shellcheck source=tools/wine-fonts.sh
. "$root/tools/wine-fonts.sh"
zam_wine_monospace_font "$wine" "$wineserver" "$WINEPREFIX"
# ------------------------------------------------------------------------------
# ZAM_WINE_TESTING=1: the windows are not handed to a window manager
# (the X11 driver's "Managed" off). Xvfb runs none, and hiding a managed
# window makes Wine wait two seconds for one to acknowledge it; the tests
# show and hide hundreds of dialogs. The prefixes of the program and the
# screenshots keep Wine's default.
if [ "${ZAM_WINE_TESTING:-}" = 1 ] && ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$wineserver" -w
fi
"$wineserver" -p
"$@"

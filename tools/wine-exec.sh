#!/usr/bin/env bash
# Runs one Windows executable under 64-bit Wine. ctest uses it as the
# cross-compiling emulator; tools/with-wine.sh provides the display, the
# prefix, a running wineserver and, in ZAM_WINE, the Wine to use.
#
# Wine's own service processes inherit the descriptors of the program that
# started them and outlive it, so the program writes into files that are
# copied out afterwards: a pipe would never reach its end for ctest.
export WINEDEBUG=${WINEDEBUG:--all}
out=$(mktemp) err=$(mktemp)
"${ZAM_WINE:-/usr/lib/wine/wine64}" "$@" >"$out" 2>"$err" </dev/null
rc=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $rc

#!/usr/bin/env bash
# Says which Wine the tools use: the private Wine with GL child windows
# shown (tools/build-fixed-wine.sh) when it is built for the installed Wine
# version, else the system's.
#
#   tools/wine-paths.sh           prints the wine64 path, then the wineserver path
#   tools/wine-paths.sh --fixed   succeeds when the fixed Wine is ready
#   tools/wine-paths.sh --tree    prints where the fixed Wine is (or would be) built
#   tools/wine-paths.sh --stamp   prints what a complete build writes into TREE/complete
set -uo pipefail

version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null || true)
tree=${XDG_CACHE_HOME:-$HOME/.cache}/zam/wine-${version:-none}
# The Wine version and the number of driver fixes the build applies: a tree
# built with fewer fixes is not taken, and tools/build-fixed-wine.sh builds
# it again.
stamp="$version fixes=2"

fixed() {
    [ -n "$version" ] && [ "$(cat "$tree/complete" 2>/dev/null)" = "$stamp" ] &&
        [ -x "$tree/lib/wine/wine64" ] && [ -e "$tree/lib/x86_64-linux-gnu/wine/x86_64-unix/winex11.so" ]
}

case "${1:-}" in
    --tree) echo "$tree" ;;
    --stamp) echo "$stamp" ;;
    --fixed) fixed ;;
    "")
        if fixed; then
            printf '%s\n%s\n' "$tree/lib/wine/wine64" "$tree/lib/wine/wineserver"
        else
            printf '%s\n%s\n' /usr/lib/wine/wine64 /usr/lib/wine/wineserver
        fi ;;
    *) echo "usage: $0 [--fixed|--tree|--stamp]" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# Builds Zam and runs it on a fresh Debian 12 machine.
#
# The windowed program is not built yet; until it is, this runs the batch
# renderer zamwarp, which draws offline what the right-hand canvas shows:
# it makes a test picture and warps it onto the trapezoid with every filter.
#
#   tools/run.sh [VALUE1 VALUE2]      (defaults 0.5 0.5)
#
# It also builds, once per machine, the Wine that shows GL child windows
# (tools/build-fixed-wine.sh): the windowed program runs under it through
# tools/with-wine.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
value1=${1:-0.5}
value2=${2:-0.5}

bash tools/setup.sh
bash tools/build-fixed-wine.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZAM_SANITIZE=OFF >/dev/null
cmake --build build/release -j "${ZAM_JOBS:-$(nproc)}" --target zamwarp

out=build/run
mkdir -p "$out"
zamwarp=build/release/zamwarp
"$zamwarp" --make-test-picture "$out/picture.bmp" 256
for filter in linear bilinear ewa; do
    "$zamwarp" "$out/picture.bmp" "$out/warped-$filter.bmp" \
        --filter "$filter" --value1 "$value1" --value2 "$value2" --outline
done
echo
echo "The picture and its warps are in $out/:"
ls -1 "$out"/*.bmp

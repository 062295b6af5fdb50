#!/usr/bin/env bash
# Times `zamwarp --filter ewa` as a whole program (reading the picture,
# warping, writing the canvas) against the picture's side and the thread
# count, on zamwarp's own test picture and the trapezoid value1 0.25,
# value2 0.9, with the canvas 1.5 times as wide as the picture.
#
#   tools/zamwarp_scaling.sh [RUNS [SIZES...]]   (defaults 5, 256 512 1024 2048 4096)
#
# Prints a Markdown table: hyperfine's median wall time and mean processor
# time (user + system) of RUNS runs for 1 thread, 2 threads and every
# processor. Needs hyperfine and python3.
# ZAM_RELEASE_BUILD chooses the release build folder (default build/release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${1:-5}
shift || true
sizes=${*:-256 512 1024 2048 4096}
all=$(nproc)

build=${ZAM_RELEASE_BUILD:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZAM_SANITIZE=OFF >/dev/null
cmake --build "$build" -j "${ZAM_JOBS:-2}" --target zamwarp >/dev/null
zamwarp=$(cd "$build" && pwd)/zamwarp
out=build/scaling
mkdir -p "$out"

# "wall cpu" in milliseconds: hyperfine's median wall time and mean processor
# time (user + system) of $runs runs of the command.
measure() {
    hyperfine -N --warmup 1 --runs "$runs" --export-json "$out/run.json" "$*" >/dev/null 2>&1
    python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print("%.0f %.0f" % (r["median"] * 1000, (r["user"] + r["system"]) * 1000))' "$out/run.json"
}

threads="1 2"
[ "$all" -gt 2 ] && threads="$threads $all"
header="| picture | canvas | samples |"
rule="|---|---|---|"
for t in $threads; do
    header="$header $t thread(s): wall / CPU |"
    rule="$rule---|"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $all processors"
echo
echo "$header"
echo "$rule"
for size in $sizes; do
    "$zamwarp" --make-test-picture "$out/picture-$size.bmp" "$size" >/dev/null
    canvas="$((size * 3 / 2))x$size"
    # Samples: the trapezoid's rows, 1.5 W at the bottom to 0.1 W at the top.
    samples=$(awk -v W="$size" 'BEGIN { printf "%.2fM", W * W * (1.5 + 0.1) / 2 / 1e6 }')
    line="| ${size}² | $canvas | $samples |"
    for t in $threads; do
        read -r wall cpu < <(measure "$zamwarp" "$out/picture-$size.bmp" "$out/out-$size.bmp" --filter ewa \
            --value1 0.25 --value2 0.9 --canvas "$canvas" --threads "$t")
        line="$line $wall ms / $cpu ms |"
    done
    echo "$line"
done

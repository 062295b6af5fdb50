#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for
# the given number of seconds.
#
#   tools/fuzz.sh SECONDS [NAME...]     NAME is a target without its fuzz_ prefix;
#                                       without names every target runs in turn.
# Corpora grow under build/fuzz/corpus/NAME; crashes land in build/fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:?usage: tools/fuzz.sh SECONDS [NAME...]}
shift
build=${ZAM_FUZZ_BUILD:-build/fuzz}

bash tools/setup.sh >/dev/null
CC=clang CXX=clang++ cmake -S . -B "$build" -DZAM_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${ZAM_JOBS:-2}" >/dev/null

if [ $# -eq 0 ]; then
    set -- $(cd "$build" && ls fuzz_* 2>/dev/null | sed -n 's/^fuzz_\([A-Za-z0-9_]*\)$/\1/p')
fi
[ $# -gt 0 ] || { echo "fuzz: no fuzz targets" >&2; exit 1; }

status=0
for name in "$@"; do
    target="$build/fuzz_$name"
    [ -x "$target" ] || { echo "fuzz: no target fuzz_$name" >&2; status=1; continue; }
    corpus="$build/corpus/$name"
    seeds="tests/fuzz/seeds/$name"
    mkdir -p "$corpus" "$build/artifacts"
    dirs=("$corpus")
    [ -d "$seeds" ] && dirs+=("$seeds")
    echo "== fuzz_$name for ${seconds}s"
    log="$build/fuzz_$name.log"
    if ASAN_OPTIONS=detect_leaks=1 "$target" "${dirs[@]}" -max_total_time="$seconds" \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$build/artifacts/$name-" >"$log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
        echo "fuzz_$name: no crash, hang or leak"
    else
        tail -40 "$log"
        echo "fuzz_$name: FAILED (log: $log)"
        status=1
    fi
done
exit "$status"

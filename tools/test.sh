#!/usr/bin/env bash
# Builds and runs every test of Zam on a fresh Debian 12 machine:
#  1. installs what is missing (tools/setup.sh),
#  2. builds the native configuration with AddressSanitizer and UBSan and runs its tests,
#  3. builds the Windows x86_64 configuration and runs its tests under Wine on Xvfb
#     (two groups at once, each on its own display), while the Windows i686
#     libraries and programs compile beside them (32-bit programs cannot run
#     here, so their tests are not built),
#  4. installs the x86_64 build, and its DLL configuration (compiled in the
#     background meanwhile), into temporary prefixes and builds and runs the
#     examples against them, through find_package(Zam) and pkg-config,
#  5. when the fixed Wine is built (tools/build-fixed-wine.sh; this script does
#     not build it), checks that a GL child window's colours reach the X screen
#     and that texwarp shows both canvases' frames in its first frame.
# It ends with the time each stage took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${ZAM_JOBS:-$(nproc)}

step() { printf '\n== %s\n' "$*"; }

# stage NAME COMMAND...: runs the command and records its time and outcome.
stage_names=() stage_seconds=() stage_results=()
status=0
stage() {
    local name=$1 start result=ok
    shift
    step "$name"
    start=$(date +%s)
    "$@" || { result=FAILED; status=1; }
    stage_names+=("$name")
    stage_seconds+=($(($(date +%s) - start)))
    stage_results+=("$result")
    [ "$result" = ok ]
}
report() {
    step "stage times"
    local i total=0
    for i in "${!stage_names[@]}"; do
        printf '%6ds  %-6s  %s\n' "${stage_seconds[$i]}" "${stage_results[$i]}" "${stage_names[$i]}"
        total=$((total + stage_seconds[i]))
    done
    printf '%6ds          total (load average now: %s)\n' "$total" "$(cut -d' ' -f1-3 /proc/loadavg)"
    # Every ctest run's summary line, added up: the suites that ran.
    cat build/test-logs/*.log 2>/dev/null | awk '
        / tests failed out of / { failed += $(NF - 5); all += $NF }
        END { printf "suites: %d passed, %d failed\n", all - failed, failed }'
}
trap report EXIT
rm -rf build/test-logs

# configure DIR ARGS...: configures a build folder (Ninja), starting afresh
# when it was configured with another generator.
configure() {
    local dir=$1
    shift
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    cmake -G Ninja -S . -B "$dir" "$@" >/dev/null
}

native_build() {
    configure build/native -DCMAKE_BUILD_TYPE=Debug -DZAM_SANITIZE=ON &&
        cmake --build build/native -j "$jobs"
}
native_tests() {
    mkdir -p build/test-logs
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build/native --output-on-failure -j "$jobs" | tee build/test-logs/native.log
}
win64_build() {
    configure build/win64 -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" &&
        cmake --build build/win64 -j "$jobs"
}
win32_build() {
    configure build/win32 -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        -DZAM_BUILD_TESTS=OFF -DZAM_BUILD_TOOLS=OFF &&
        cmake --build build/win32 -j "$jobs"
}
# The Windows suites run in two groups at once, each on its own Xvfb display
# with its own Wine prefix, since the suites that show dialogs need the
# foreground of their display: the driver's suite (the longest) beside the
# portable ones, and the other suites.
wine_group() {  # wine_group PREFIX LOG CTEST-ARGS...
    local prefix=$1 log=$2
    shift 2
    ZAM_WINEPREFIX="$root/build/$prefix" ZAM_WINE_TESTING=1 tools/with-wine.sh \
        ctest --test-dir build/win64 --output-on-failure -j "$jobs" "$@" >"$log" 2>&1
}
windows_tests() {
    local logs=build/test-logs a=0 b=0
    mkdir -p "$logs"
    wine_group wineprefix "$logs/driver.log" -L '^(driver|portable)$' &
    local driver=$!
    wine_group wineprefix-2 "$logs/others.log" -LE '^(driver|portable)$' || b=$?
    wait "$driver" || a=$?
    cat "$logs/driver.log" "$logs/others.log"
    [ "$a" -eq 0 ] && [ "$b" -eq 0 ]
}
gl_screen() {
    if tools/wine-paths.sh --fixed; then
        local failed=0
        tools/check-gl-screen.sh build/win64 build/gl-screen.png || failed=1
        tools/check-texwarp-first-frame.sh build/win64 build/texwarp-first-frame.png || failed=1
        return "$failed"
    else
        echo "skipped: the fixed Wine is not built (tools/build-fixed-wine.sh builds it;"
        echo "tools/run.sh and tools/screenshot.sh do so by themselves)"
    fi
}

# The i686 build compiles while the Wine suites run, which mostly wait for
# their windows; it runs at a lower priority so that they keep their pace.
win32_in_background() {
    mkdir -p build
    ( renice -n 10 "$BASHPID" >/dev/null; win32_build ) >build/win32-build.log 2>&1 &
    win32_pid=$!
}
# The DLL configuration (ZAM_BUILD_SHARED: the libraries alone) compiles in
# the background likewise; the install test then runs against it too.
win64_dll_build() {
    configure build/win64-dll -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DZAM_BUILD_SHARED=ON &&
        cmake --build build/win64-dll -j "$jobs"
}
dll_in_background() {
    mkdir -p build
    ( renice -n 10 "$BASHPID" >/dev/null; win64_dll_build ) >build/win64-dll-build.log 2>&1 &
    dll_pid=$!
}
install_tests() {
    local result=0
    tools/install_test.sh build/win64 || result=1
    if wait "$dll_pid"; then
        tools/install_test.sh build/win64-dll || result=1
    else
        cat build/win64-dll-build.log
        result=1
    fi
    return "$result"
}
win32_finish() {
    local result=0
    wait "$win32_pid" || result=$?
    cat build/win32-build.log
    return "$result"
}

stage "set-up" bash tools/setup.sh || exit 1
{ stage "native build (ASan + UBSan)" native_build && stage "native tests" native_tests; } || true
win64_ok=0
stage "Windows x86_64 build" win64_build && win64_ok=1 || true
win32_in_background
dll_in_background
[ "$win64_ok" = 1 ] && { stage "Windows tests under Wine (the i686 build compiles meanwhile)" windows_tests || true; }
[ "$win64_ok" = 1 ] && { stage "install, and the examples built and run against it (find_package, pkg-config; static and DLLs)" \
    install_tests || true; }
stage "Windows i686 build (libraries and programs, compile only): the rest" win32_finish || true
wait "$dll_pid" 2>/dev/null || true  # when the install tests did not run
stage "GL child windows on the X screen" gl_screen || true

if [ "$status" -eq 0 ]; then step "all tests passed"; else step "some tests FAILED"; fi
exit "$status"

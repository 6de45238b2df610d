#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on its seed corpus
# (fuzz/corpus/<target>). A crash fails the script and leaves the input in build-fuzz/crashes.
# Usage: scripts/fuzz.sh [seconds per target, default 30]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}

if ! command -v clang++ >/dev/null; then
    echo "clang++ not installed: fuzz runs skipped (scripts/install-deps.sh installs it)"
    exit 0
fi

build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELVANTA_FUZZ=ON -DVELVANTA_TESTS=OFF -DVELVANTA_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers

mkdir -p "$build/crashes"
status=0
for source in "$root"/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    target="$build/$name"
    work="$build/corpus/$name" # new inputs go here, the seeds in the repository stay as they are
    mkdir -p "$work"
    log="$build/$name.log"
    if QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$seconds" \
        -max_len=16384 -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
        "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
        echo "$name: $runs executions, no crash"
    else
        echo "$name: CRASH (log $log)"
        tail -40 "$log"
        status=1
    fi
done
exit $status

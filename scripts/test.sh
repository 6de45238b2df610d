#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Velvanta with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test on the offscreen platform, then each fuzz target for a bounded time (set
# VELVANTA_FUZZ_SECONDS, default 30; 0 skips them). Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DVELVANTA_SANITIZE=ON -DVELVANTA_STRICT=ON -DVELVANTA_BENCH=ON
cmake --build "$root/build-test"
(cd "$root/build-test" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@")
seconds=${VELVANTA_FUZZ_SECONDS:-30}
if [ "$seconds" -gt 0 ]; then
    "$root/scripts/fuzz.sh" "$seconds"
fi

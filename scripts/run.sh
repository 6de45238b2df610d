#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Velvanta and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELVANTA_TESTS=OFF -DVELVANTA_BENCH=OFF
cmake --build "$root/build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MSG
Velvanta is built in $root/build, but there is no display to show it on.
Start it from a desktop session, or give it a virtual display:
    sudo apt-get install xvfb && xvfb-run -a $root/scripts/run.sh
MSG
    exit 1
fi
exec "$root/build/Velvanta"

#!/usr/bin/env bash
# Refreshes the README pictures in docs/ from the running program, headlessly: the start screen,
# the member card editor, a member search, the lesson card editor and a printed member card.
# With --all <folder> it grabs every screen into <folder> instead, to check the look; set
# QT_SCALE_FACTOR=2 to see them at 200 %.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELVANTA_TESTS=OFF -DVELVANTA_BENCH=OFF >/dev/null
cmake --build "$root/build" --target screenshots

if [ "${1:-}" = "--all" ]; then
    out=${2:?usage: scripts/screenshots.sh --all <folder>}
    QT_QPA_PLATFORM=offscreen "$root/build/screenshots" --all "$out"
else
    out="$root/docs"
    QT_QPA_PLATFORM=offscreen "$root/build/screenshots" "$out"
fi
pdftoppm -png -r 60 -singlefile "$out/scheda-stampata.pdf" "$out/scheda-stampata"
rm "$out/scheda-stampata.pdf"
echo "Pictures in $out"

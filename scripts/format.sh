#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format and the root .clang-format.
# With --check it changes nothing and fails, listing the files, when any would change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    unformatted=()
    for f in "${files[@]}"; do
        if ! clang-format --style=file "$f" | cmp -s - "$f"; then
            unformatted+=("$f")
        fi
    done
    if [ ${#unformatted[@]} -gt 0 ]; then
        echo "Not formatted (run scripts/format.sh):" >&2
        printf '  %s\n' "${unformatted[@]}" >&2
        exit 1
    fi
    echo "All ${#files[@]} C++ files formatted."
else
    clang-format --style=file -i "${files[@]}"
fi

#!/usr/bin/env bash
# The benchmarks: builds skyvane5, its headless twin and the measuring tool,
# works out the cells each step of the key script changes, then runs skyvane5
# (and dialog for comparison) on pseudo terminals and prints one table.
# Not part of the tests: the figures are for reading, not for passing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target skyvane5 screen_floors term_bench -j "$(nproc)" >/dev/null
mkdir -p "$build/bench"
"$build/bin/screen_floors" >"$build/bench/floors.txt"
"$build/bin/term_bench" "$build/bin/skyvane5" "$build/bench/floors.txt"

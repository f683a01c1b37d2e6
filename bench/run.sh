#!/usr/bin/env bash
# The benchmarks: builds skyvane5, locfind, the headless twin, the floor program and
# the measuring tool, works out the cells each step of the key script changes
# and the first screen's cells, then runs skyvane5, dialog and the floor on
# pseudo terminals and prints the tables; then times drawing the deviation
# map of a date against the stored map. The command line's answers against
# the program's bare start come first.
# Not part of the tests: the figures are for reading, not for passing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target skyvane5 locfind screen_floors floor_screen term_bench map_year command_bench \
  -j "${JOBS:-8}" >/dev/null
mkdir -p "$build/bench"
"$build/bin/command_bench" "$build/bin/skyvane5"
"$build/bin/screen_floors" "$build/bench/first_screen.txt" >"$build/bench/floors.txt"
"$build/bin/term_bench" "$build/bin/skyvane5" "$build/bin/locfind" "$build/bench/floors.txt" "$build/bin/floor_screen" \
  "$build/bench/first_screen.txt"
"$build/bin/map_year"

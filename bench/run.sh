#!/usr/bin/env bash
# The benchmarks: builds skyvane5, locfind, the headless twin, the floor program and
# the measuring tool, works out the cells each step of the key script changes
# and the first screen's cells, then runs skyvane5, dialog and the floor on
# pseudo terminals and prints the tables; then times drawing the deviation
# map of a date against the stored map; times reading a catalogue of 100,000
# lines; and locfind's search against grep. The command line's answers against
# the program's bare start come first.
# Not part of the tests: the figures are for reading, not for passing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target skyvane5 locfind northdev screen_floors floor_screen term_bench map_year picture_start command_bench \
  catalogue_read locfind_search number_format -j "${JOBS:-8}" >/dev/null
mkdir -p "$build/bench"
"$build/bin/command_bench" "$build/bin/skyvane5" "$build/bin/northdev" "$build/bench/map.png"
"$build/bin/number_format"
"$build/bin/screen_floors" "$build/bench/first_screen.txt" >"$build/bench/floors.txt"
"$build/bin/term_bench" "$build/bin/skyvane5" "$build/bin/locfind" "$build/bench/floors.txt" "$build/bin/floor_screen" \
  "$build/bench/first_screen.txt"
"$build/bin/map_year"
"$build/bin/catalogue_read"
# The whole command on a 100,000-line catalogue file, beside the same command
# on the 1990 catalogue (the program's start and its answer's floor).
"$build/bin/catalogue_read" --write "$build/bench/catalogue_100k.txt"
command_ms() {
  local start end
  start=$(date +%s%N)
  "$build/bin/skyvane5" angles --lat 35N --lon 100W --declination 0 --format csv "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
echo "skyvane5 angles (wall ms): 100,000-line file $(command_ms --catalogue "$build/bench/catalogue_100k.txt")," \
  "catalogue of 1990 $(command_ms --catalogue 1990)"
"$build/bin/locfind_search" "$build/bin/locfind" "$root/data/locfind"
"$build/bin/picture_start" "$build/bin/northdev" "$build/bin/skyvane5"

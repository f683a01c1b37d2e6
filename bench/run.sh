#!/usr/bin/env bash
# The platform's benchmarks: builds the programs and the measuring tool, then
# runs the main program on a pseudo terminal under two terminal types.
# Not part of the tests: the figures are for reading, not for passing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target skyvane5 -j "$(nproc)" >/dev/null
mkdir -p "$build/bench"
g++ -std=c++20 -O2 -Wall -Wextra -I"$root/tests/real" \
  "$root/bench/term_bench.cpp" "$root/tests/real/tmux_screen.cpp" -lutil -o "$build/bench/term_bench"
for term in xterm-256color tmux-256color; do
  "$build/bench/term_bench" "$build/bin/skyvane5" "$term"
done

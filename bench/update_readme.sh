#!/usr/bin/env bash
# Runs the benchmarks and puts their tables into the README, between the
# lines <!-- bench tables --> and <!-- end of bench tables -->: the table
# there is always one the bench printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(mktemp)
trap 'rm -f "$output" "$output.readme"' EXIT
bash "$root/bench/run.sh" | tee "$output"
awk -v tables="$output" '
  /^<!-- bench tables -->$/ {
    print
    print ""
    while ((getline line < tables) > 0) print line
    print ""
    skipping = 1
    next
  }
  /^<!-- end of bench tables -->$/ { skipping = 0 }
  !skipping { print }
' "$root/README.md" >"$output.readme"
mv "$output.readme" "$root/README.md"

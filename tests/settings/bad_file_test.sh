#!/bin/bash
# skyvane5 with a bad settings file: one line naming FILE:LINE on standard
# error, status 2, and nothing on standard output (the screen never opened).
set -u
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/skyvane"
printf '# mine\ntoday = perhaps\n' > "$folder/skyvane/skyvane.conf"
fail=0
check() {  # what, status wanted, message wanted, then the command
  local what=$1 want_status=$2 want_err=$3
  shift 3
  "$@" > "$folder/out" 2> "$folder/err" < /dev/null
  local status=$?
  if [[ $status != "$want_status" || "$(cat "$folder/err")" != "$want_err" || -s "$folder/out" ]]; then
    echo "FAIL: $what: status $status, stderr [$(cat "$folder/err")], stdout $(wc -c < "$folder/out") bytes"
    fail=1
  fi
}
conf="$folder/skyvane/skyvane.conf"
check "bad line" 2 "skyvane5: $conf:2: today must be yes or no, not 'perhaps'" \
  env XDG_CONFIG_HOME="$folder" TERM=xterm "$program"
check "bad line with --today" 2 "skyvane5: $conf:2: today must be yes or no, not 'perhaps'" \
  env XDG_CONFIG_HOME="$folder" TERM=xterm "$program" --today
# Under HOME when XDG_CONFIG_HOME is not set.
mkdir -p "$folder/home/.config"
cp -r "$folder/skyvane" "$folder/home/.config/"
check "under HOME" 2 "skyvane5: $folder/home/.config/skyvane/skyvane.conf:2: today must be yes or no, not 'perhaps'" \
  env -u XDG_CONFIG_HOME HOME="$folder/home" TERM=xterm "$program"
# A model that cannot be had is said at its line, as --model says it.
printf 'today = yes\nmodel = wmm2052\n' > "$conf"
check "misspelt model" 2 "skyvane5: $conf:2: no model 'wmm2052' (No such file or directory): give igrf14, wmm2025 or a model file in the SHC or COF format" \
  env XDG_CONFIG_HOME="$folder" TERM=xterm "$program"
printf '2025.0 MINE\n1 0 -29000 0 10\n' > "$folder/mine.cof"
printf '# mine\nmodel = %s\n' "$folder/mine.cof" > "$conf"
check "malformed model file" 2 "skyvane5: $conf:2: $folder/mine.cof: line 2: expected n, m, g, h and their changes a year" \
  env XDG_CONFIG_HOME="$folder" TERM=xterm "$program" --today
# The commands do not read it.

[[ $(env XDG_CONFIG_HOME="$folder" "$program" --version) == skyvane5* ]] || { echo "FAIL: --version"; fail=1; }
exit $fail

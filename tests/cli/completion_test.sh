#!/usr/bin/env bash
# The bash completion: for a command line and the word being typed, the
# words offered, as the programs answer them.
#   completion_test.sh COMPLETION_FILE BIN_DIR
set -u
source "$1"
export PATH="$2:$PATH"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# compopt works only inside a completion that readline started: keep what it was asked.
compopt() { compopt_asked+=" $*"; }

# complete_for "EXPECTED WORDS" word... : the last word is the one being typed.
complete_for() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  compopt_asked=""
  local function
  function=$(complete -p "$1" | sed -E 's/.*-F ([^ ]+) .*/\1/')
  "$function" "$1"
  local got="${COMPREPLY[*]}"
  if [[ $got != "$expected" ]]; then
    echo "FAIL: ${COMP_WORDS[*]}|  wanted [$expected], got [$got]"
    failures=$((failures + 1))
  fi
}

complete_for "angles" skyvane5 an
complete_for "sun-outage square-pad sky" skyvane5 s
complete_for "--help" skyvane5 --h
complete_for "--lat --lon" skyvane5 angles --l
complete_for "--dish-diameter" skyvane5 sun-outage --lat 35 --d
complete_for "--units" skyvane5 square-pad --u
complete_for "csv" skyvane5 declination --format c
complete_for "csv" skyvane5 declination --format = c
complete_for "text csv json" skyvane5 declination --format = ""
complete_for "c ku all" skyvane5 angles --band ""
complete_for "c ku" skyvane5 sun-outage --band ""
complete_for "1990" skyvane5 angles --catalogue 19
complete_for "" skyvane5 angles --lat ""
complete_for "" skyvane5 nonsense --l
complete_for "--year" northdev --y
complete_for "--png" northdev --year 2026 --p
complete_for "" northdev --date ""
complete_for "" skyvane5 --complete

# locfind's states by code and by name, in any case.
complete_for "CA CO CT California Colorado Connecticut" locfind c
complete_for "--format --help --version" locfind CO ""
complete_for "json" locfind CO --format j
complete_for "NC ND NE NH NJ NM NV NY Nebraska Nevada New\\ Hampshire New\\ Jersey New\\ Mexico New\\ York North\\ Carolina North\\ Dakota" \
  locfind --format json n
complete_for "New\\ York" locfind "new\\ y"

# A folder after --catalogue or --png: its slash and no blank after it, so
# the user goes on into it; a file: its name.
mkdir -p "$work/maps folder" "$work/only"
touch "$work/sats.txt"
complete_for "$work/only/" skyvane5 angles --catalogue "$work/on"
[[ $compopt_asked == *"-o nospace"* ]] || { echo "FAIL: a folder alone leaves no blank: [$compopt_asked]"; failures=$((failures + 1)); }
complete_for "$work/only/" northdev --png = "$work/on"
complete_for "$work/sats.txt" skyvane5 angles --catalogue "$work/sa"
[[ $compopt_asked != *"-o nospace"* ]] || { echo "FAIL: a file gets its blank: [$compopt_asked]"; failures=$((failures + 1)); }
complete_for "$work/maps folder/" northdev --png "$work/ma"

if ((failures > 0)); then exit 1; fi
echo "completion: all cases"

#!/usr/bin/env bash
# The bash completion: for a command line and the word being typed, the
# words offered.
#   completion_test.sh COMPLETION_FILE BIN_DIR
set -u
source "$1"
bin=$2
failures=0

# complete_for "EXPECTED WORDS" word... : the last word is the one being typed.
complete_for() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local function
  function=$(complete -p "$1" | sed -E 's/.*-F ([^ ]+) .*/\1/')
  "$function"
  local got="${COMPREPLY[*]}"
  if [[ $got != "$expected" ]]; then
    echo "FAIL: ${COMP_WORDS[*]}|  wanted [$expected], got [$got]"
    failures=$((failures + 1))
  fi
}

complete_for "angles" skyvane5 an
complete_for "sun-outage square-pad" skyvane5 s
complete_for "--help" skyvane5 --h
complete_for "--lat --lon" skyvane5 angles --l
complete_for "--dish-diameter" skyvane5 sun-outage --lat 35 --d
complete_for "--units" skyvane5 square-pad --u
complete_for "csv" skyvane5 declination --format c
complete_for "csv" skyvane5 declination --format = c
complete_for "c ku all" skyvane5 angles --band ""
complete_for "c ku" skyvane5 sun-outage --band ""
complete_for "1990" skyvane5 angles --catalogue 19
complete_for "" skyvane5 angles --lat ""
complete_for "" skyvane5 nonsense --l
complete_for "CA CO CT" locfind c
complete_for "--format --help --version" locfind CO ""
complete_for "json" locfind CO --format j
complete_for "NC ND NE NH NJ NM NV NY" locfind --format json n
complete_for "--year" northdev --y
complete_for "--png" northdev --year 2026 --p
complete_for "" northdev --date ""

# Every option a program's --help lists is offered after "--", and no other.
options_of_help() { grep -oE '^ +--[a-z-]+' | tr -d ' ' | sort -u | tr '\n' ' ' | sed 's/ $//'; }
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$(complete -p "$1" | sed -E 's/.*-F ([^ ]+) .*/\1/')"
  printf '%s\n' "${COMPREPLY[@]}" | sort -u | tr '\n' ' ' | sed 's/ $//'
}
in_step() {
  local wanted=$1 got=$2 what=$3
  if [[ $wanted != "$got" ]]; then
    echo "FAIL: $what: --help lists [$wanted], the completion offers [$got]"
    failures=$((failures + 1))
  fi
}
for command in angles declination sun-outage focal-length square-pad pier-mount; do
  in_step "$("$bin/skyvane5" "$command" --help | options_of_help)" "$(offered skyvane5 "$command" --)" "skyvane5 $command"
done
in_step "$("$bin/skyvane5" --help | options_of_help)" "$(offered skyvane5 --)" "skyvane5"
in_step "$("$bin/locfind" --help | options_of_help)" "$(offered locfind --)" "locfind"
in_step "$("$bin/northdev" --help | options_of_help)" "$(offered northdev --)" "northdev"

if ((failures > 0)); then exit 1; fi
echo "completion: all cases"

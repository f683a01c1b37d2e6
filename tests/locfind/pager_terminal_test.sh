#!/usr/bin/env bash
# locfind in a real 80x25 terminal (a tmux server of its own): start key, the
# list, choice 1 shows Alabama's places in the pager, q brings the list back;
# a state file of the same name in the current directory is never shown, the
# installed one is;
# 53 and a key end the program with status 0.
# Usage: pager_terminal_test.sh PATH_TO_LOCFIND
set -u
program=$1
timeout=15  # seconds for each screen to appear

command -v tmux >/dev/null || { echo "tmux not found: skipped"; exit 77; }
command -v less >/dev/null || { echo "less not found: skipped"; exit 77; }

socket="skyvane-locfind-$$"
work=$(mktemp -d)
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $1"
  echo "---- screen ----"
  tmux -L "$socket" capture-pane -p 2>/dev/null
  exit 1
}

screen() { tmux -L "$socket" capture-pane -p; }

# Polls the pane until every given text shows.
wait_for() {
  local deadline=$((SECONDS + timeout)) text missing
  while :; do
    local now
    now=$(screen)
    missing=""
    for text in "$@"; do
      [[ "$now" == *"$text"* ]] || { missing=$text; break; }
    done
    [[ -z "$missing" ]] && return 0
    ((SECONDS < deadline)) || fail "waited for \"$missing\""
    sleep 0.05
  done
}

# Polls until the text has gone.
wait_gone() {
  local deadline=$((SECONDS + timeout))
  while [[ "$(screen)" == *"$1"* ]]; do
    ((SECONDS < deadline)) || fail "\"$1\" is still shown"
    sleep 0.05
  done
}

keys() { tmux -L "$socket" send-keys "$@" || fail "send-keys $*"; }

# A stray Alaska file in the folder the program is started from.
printf 'My own Alaska list\nFairbanks 64 50 16 N 147 43 24 W\n' > "$work/LL-AK"
printf 'set -g status off\n' > "$work/tmux.conf"
# A shell in the pane records the program's exit status: the tmux server does
# not always reap its pane's process in time to report it.
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -c "$work" \
  -e PAGER= -e LESS= -e LESSOPEN= \
  /bin/sh -c '"$1"; echo $? > "$2/status"' locfind-test "$program" "$work" || fail "tmux new-session"

wait_for "Locfind5.EXE" "Press any KEY to START"
keys x
list_shown=("L I S T    O F    S T A T E S" "53. To Exit" "Enter your Selection")
wait_for "${list_shown[@]}"

keys 1 Enter
wait_for "LL-AL   Alabama: latitude and longitude" "Abbeville" "Henry"
keys q
wait_gone "Abbeville"
wait_for "${list_shown[@]}"

keys 2 Enter
wait_for "LL-AK   Alaska: latitude and longitude"
[[ "$(screen)" != *"My own Alaska list"* ]] || fail "the current directory's LL-AK was shown"
keys q
wait_gone "LL-AK   Alaska"
wait_for "${list_shown[@]}"

keys 5 3 Enter
wait_for "Press any KEY to Exit"
keys x

deadline=$((SECONDS + timeout))
until [[ -s "$work/status" ]]; do
  ((SECONDS < deadline)) || fail "the program did not end"
  sleep 0.05
done
status=$(<"$work/status")
[[ "$status" == 0 ]] || fail "exit status $status, expected 0"
echo "locfind in a terminal: list, pager, list again, exit: passed"

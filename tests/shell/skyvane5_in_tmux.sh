#!/usr/bin/env bash
# Runs the real skyvane5 in an 80x25 tmux pane: start screen, a key, the
# menu, a wrong key and its screen, the menu again, choice 7, the exit screen,
# a key, and the end with status 0.
set -euo pipefail

program=$1
socket="skyvane-shell-$$"
status_file=$(mktemp)
run_tmux() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'run_tmux kill-server 2>/dev/null || true; rm -f "$status_file"' EXIT

screen() { run_tmux capture-pane -p -N -t shell; }

# Polls the pane until row $1 reads $2 (trailing blanks ignored).
wait_for_row() {
  local row=$1 text=$2
  for _ in $(seq 100); do
    if [[ "$(screen | sed -n "${row}p" | sed 's/ *$//')" == "$text" ]]; then return 0; fi
    sleep 0.1
  done
  echo "row $row never read [$text]; the pane:" >&2
  screen >&2
  return 1
}

run_tmux new-session -d -s shell -x 80 -y 25 \
  "SKYVANE_SOUND=off TERM=tmux-256color '$program'; echo \$? > '$status_file'"
run_tmux set-option -t shell remain-on-exit on

wait_for_row 22 "                     PRESS  ANY  KEY  TO  START  THE  PROGRAM."
run_tmux send-keys -t shell Enter
wait_for_row 23 "                            PLEASE ENTER YOUR SELECTION"
wait_for_row 9 "                        1 = FIND FOCAL LENGTH & F/D RATIO"

run_tmux send-keys -t shell 9
wait_for_row 23 "       That was a wrong response !  Lets get it right next time. OK !!!"
wait_for_row 23 "                            PLEASE ENTER YOUR SELECTION"

run_tmux send-keys -t shell 7
wait_for_row 23 "                            Press any KEY to exit."
wait_for_row 4 "     Thank you for using SKYVANE5.   You may always find the latest  data"
run_tmux send-keys -t shell x

# tmux may mark the pane dead before it has reaped the program, so the
# status comes from the pane's own shell.
for _ in $(seq 100); do
  [[ -s "$status_file" ]] && break
  sleep 0.1
done
status=$(cat "$status_file")
if [[ "$status" != "0" ]]; then
  echo "skyvane5 did not end with status 0 (status [$status])" >&2
  exit 1
fi
# The exit screen is cleared before the end and nothing is written after it.
if screen | sed -n '1,22p' | grep -q '[^ ]'; then
  echo "the screen is not empty after the end:" >&2
  screen >&2
  exit 1
fi

#!/usr/bin/env bash
# skyvane5 --today in an 80x25 tmux pane, from the start screen to a printed
# report for Denver, CO: the look angles, the printer, both bands, "denver"
# and "co", Y at the found place, every page of the listing, then the exit.
# The report's rows are checked against skyvane5 angles for the same site
# (the state file's 39:44:21N 104:59:05W), day and declination.
set -euo pipefail

program=$1
socket="skyvane-today-$$"
folder=$(mktemp -d)
run_tmux() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'run_tmux kill-server 2>/dev/null || true; rm -rf "$folder"' EXIT
mkdir -p "$folder/config"
report="$folder/report.txt"

screen() { run_tmux capture-pane -p -N -t today; }

# Polls the pane until row $1 reads $2 (trailing blanks ignored).
wait_for_row() {
  local row=$1 text=$2
  for _ in $(seq 300); do
    if [[ "$(screen | sed -n "${row}p" | sed 's/ *$//')" == "$text" ]]; then return 0; fi
    sleep 0.1
  done
  echo "row $row never read [$text]; the pane:" >&2
  screen >&2
  return 1
}

day=$(date +%F)
run_tmux new-session -d -s today -x 80 -y 25 \
  "SDL_AUDIODRIVER=dummy SKYVANE_SOUND=off TERM=tmux-256color XDG_CONFIG_HOME='$folder/config' \
   SKYVANE_PRINTER='$report' '$program' --today; echo \$? > '$folder/status'"
run_tmux set-option -t today remain-on-exit on

wait_for_row 22 "                     PRESS  ANY  KEY  TO  START  THE  PROGRAM."
run_tmux send-keys -t today Enter
wait_for_row 23 "                            PLEASE ENTER YOUR SELECTION"
run_tmux send-keys -t today 6
wait_for_row 6 "                            *   FINDING SATELLITES    *"
run_tmux send-keys -t today 1
wait_for_row 8 "                        WHICH SATELLITES DO YOU WANT TO PLOT"
run_tmux send-keys -t today 3
wait_for_row 11 "                    Would you like to use the Lat/Long Program?"
run_tmux send-keys -t today n
wait_for_row 11 "                    Would you like to see a map for deviations?"
run_tmux send-keys -t today n
wait_for_row 1 "                         E N T E R     Y O U R    L O C A T I O N"
run_tmux send-keys -t today denver Enter
wait_for_row 3 "   CITY denver"
run_tmux send-keys -t today co Enter
wait_for_row 8 "                            P L A C E    F O U N D"
wait_for_row 10 "                    PLACE        Denver, Colorado"
run_tmux send-keys -t today y
wait_for_row 6 "   SLOT  SATELLITE                 BAND    ELEV       AZ       AZ     SKEW"
# Every page until the help menu.
for _ in $(seq 40); do
  if [[ "$(screen | sed -n 2p | sed 's/ *$//')" == "                     S A T E L L I T E     H E L P    M E N U" ]]; then break; fi
  footer=$(screen | sed -n 24p)
  run_tmux send-keys -t today Space
  for _ in $(seq 100); do [[ "$(screen | sed -n 24p)" != "$footer" ]] && break; sleep 0.05; done
done
wait_for_row 2 "                     S A T E L L I T E     H E L P    M E N U"
run_tmux send-keys -t today 3
wait_for_row 23 "                            Press any KEY to exit."
run_tmux send-keys -t today x
for _ in $(seq 100); do [[ -s "$folder/status" ]] && break; sleep 0.1; done
[[ "$(cat "$folder/status")" == 0 ]] || { echo "skyvane5 did not end with status 0" >&2; exit 1; }

# The report: named day, model and ellipsoid; the declination it took.
tr -d '\r' < "$report" > "$folder/report.lf"
us_day=$(date -d "$day" +%m-%d-%Y)
for line in "DATE   $us_day" "DECLINATION  IGRF-14 AT THE SITE ON $us_day" \
            "ANGLES       WGS-84 ELLIPSOID, MAGNETIC AZ = TRUE AZ + DECLINATION"; do
  grep -qxF "$line" "$folder/report.lf" || { echo "the report has no line [$line]:" >&2; cat "$folder/report.lf" >&2; exit 1; }
done
taken=$(sed -n 's/^MAGNETIC DECLINATION IS \(.*\)  DEGREES$/\1/p' "$folder/report.lf" | tr -d ' ')
[[ -n "$taken" ]] || { echo "no declination in the report" >&2; exit 1; }
east=$(python3 -c "print(-float('$taken'))")

"$(dirname "$program")/skyvane5" angles --lat 39:44:21N --lon 104:59:05W --date "$day" --declination "$east" \
  --format csv > "$folder/angles.csv"
python3 - "$folder/report.lf" "$folder/angles.csv" <<'PY'
import csv, sys
report = open(sys.argv[1]).read().split('\n')
start = report.index("                                          ANGLE     TRUE      MAG      LNB") + 1
printed = [line for line in report[start:] if line.strip()]
site = -(104 + 59 / 60 + 5 / 3600)
rows = []
for r in csv.DictReader(open(sys.argv[2])):
    if r["visible"] != "true":
        continue
    lon = float(r["longitude"])
    east = (lon - site) % 360
    east = east - 360 if east > 180 else east
    slot = "%.1f%s" % (abs(lon), "W" if lon < 0 else "E")
    label = "%7s  %-25.25s %-5s" % (slot, r["name"], r["band"])
    numbers = [float(r[k]) for k in ("elevation", "azimuth_true", "azimuth_magnetic", "skew")]
    rows.append((-east, len(rows), label, numbers))
expected = [(label, numbers) for _, _, label, numbers in sorted(rows)]
if len(expected) < 20:
    sys.exit("skyvane5 angles lists only %d satellites above Denver's horizon" % len(expected))
if len(printed) != len(expected):
    sys.exit("the report has %d rows, skyvane5 angles %d" % (len(printed), len(expected)))
for line, (label, numbers) in zip(printed, expected):
    got = [float(x) for x in line[40:].split()]
    # Two decimals of the same angles (the csv's four rounded again).
    if line[:40] != label or len(got) != 4 or any(abs(a - b) > 0.0101 for a, b in zip(got, numbers)):
        sys.exit("report:  [%s]\nangles:  [%s] %s" % (line, label, numbers))
print("%d rows as skyvane5 angles gives them" % len(printed))
PY

#!/usr/bin/env bash
# skyvane5 catalogue update and show through the real program, on a small
# fixture of element sets (elements/geo.*: the same nine objects as two-line
# elements and as OMM csv, json and xml): the longitudes and drifts against
# an independent SGP4 propagation, names and bands kept from the catalogue,
# unknown objects with band "?", the .bak of the previous file, nothing
# written from a bad file.
#   catalogue_update_test.sh BIN_FOLDER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
skyvane5="$1/skyvane5"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export XDG_CONFIG_HOME="$work/config"
mine="$XDG_CONFIG_HOME/skyvane/satellites.txt"

python=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import sgp4.api' 2>/dev/null; then python=$candidate; break; fi
done
[[ -n $python ]] || { echo "FAIL: no python3 with the sgp4 module (Debian's python3-sgp4)"; exit 1; }

# The geostationary ones: not the low orbit, the eccentric one, nor the one inclined by 7 degrees.
geostationary=(28358 24315 28884 40001 25239)
for form in tle csv json xml; do
  rm -rf "$XDG_CONFIG_HOME"
  "$skyvane5" catalogue update "$here/elements/geo.$form" >"$work/out" 2>"$work/err" ||
    { fail "$form: status $? $(cat "$work/err")"; continue; }
  [[ ! -s "$work/err" ]] || fail "$form: messages $(cat "$work/err")"
  "$python" "$here/catalogue_update_reference.py" "$here/elements/geo.tle" "$mine" "${geostationary[@]}" \
    >"$work/reference" || fail "$form: $(cat "$work/reference")"
  # Names and bands from the catalogue by number or name (IA-7 is Galaxy 27's earlier name), "?" for the rest.
  for expected in "C,Ku  n=28884 .* Galaxy 19$" "C,Ku  n=28358 .* Intelsat 10-02$" "Ku    n=25239 .* Galaxy 27 | IA 7$" \
    "?     n=24315 i=3.20 .* INCLINED ONE$" "?     n=40001 .* DRIFTER$"; do
    grep -q -- "$expected" "$mine" || fail "$form: no line like '$expected' in $(cat "$mine")"
  done
  grep -q '^# Date: 2026-12-20$' "$mine" || fail "$form: date $(grep Date "$mine")"
done
cat "$work/reference"

# Run again: the previous file is kept as .bak; standard input reads as a file.
cp "$mine" "$work/first"
"$skyvane5" catalogue update --max-inclination 10 - <"$here/elements/geo.tle" >"$work/out" 2>"$work/err" ||
  fail "from standard input: $(cat "$work/err")"
cmp -s "$work/first" "$mine.bak" || fail "the .bak is not the previous file"
"$python" "$here/catalogue_update_reference.py" "$here/elements/geo.tle" "$mine" "${geostationary[@]}" 40003 \
  >"$work/reference" || fail "--max-inclination 10: $(cat "$work/reference")"

# Bad element sets: each named by FILE:LINE, nothing written.
cp "$mine" "$work/before"
printf 'GOOD\n%s\n%s\nBROKEN\n%s\n%s\n2 25239   0.0230\n' \
  "$(sed -n 2p "$here/elements/geo.tle")" "$(sed -n 3p "$here/elements/geo.tle")" \
  "$(sed -n 5p "$here/elements/geo.tle")" "$(sed -n 6p "$here/elements/geo.tle" | sed 's/.$/0/')" >"$work/bad.tle"
sed '2s/1.00271500/fast/' "$here/elements/geo.csv" >"$work/bad.csv"
sed '12s/,$//' "$here/elements/geo.json" >"$work/bad.json"  # a comma missing in the first object
grep -v '<NORAD_CAT_ID>28358<' "$here/elements/geo.xml" >"$work/bad.xml"  # the second <omm>, at line 37
# Line 6 is line 2 of a set with its checksum set to 0; the fixture's own checksum is what its digits give.
good_sum=$(sed -n 6p "$here/elements/geo.tle" | tail -c 2 | head -c 1)
[[ $good_sum != 0 ]] || fail "the fixture's line 6 has the checksum 0 already"
declare -A said=(
  [tle]="$work/bad.tle:6: checksum is 0, the line's digits give $good_sum
$work/bad.tle:7: a line 2 without its line 1"
  [csv]="$work/bad.csv:2: bad MEAN_MOTION 'fast'"
  [json]="$work/bad.json:13: bad json: ',' or '}' expected"
  [xml]="$work/bad.xml:37: no NORAD_CAT_ID"
)
for form in tle csv json xml; do
  "$skyvane5" catalogue update "$work/bad.$form" >"$work/out" 2>"$work/err"
  status=$?
  expected=$(sed "s/^/skyvane5 catalogue: /" <<<"${said[$form]}")
  [[ $status -eq 1 && $(head -n -1 "$work/err") == "$expected" && $(tail -1 "$work/err") == *": nothing written" ]] ||
    fail "bad $form: status $status, said: $(cat "$work/err")"
  [[ ! -s "$work/out" ]] || fail "bad $form: an answer $(cat "$work/out")"
  cmp -s "$work/before" "$mine" || fail "bad $form: the catalogue changed"
done

# show: the catalogue in use, where from and its date; angles lists the "?" ones only with --band all.
"$skyvane5" catalogue show >"$work/out" 2>"$work/err" || fail "show: $(cat "$work/err")"
grep -q "^Catalogue   $mine$" "$work/out" && grep -q '^From        your own$' "$work/out" &&
  grep -q '^Date        2026-12-20$' "$work/out" && grep -q '^STEEP GEO .* ?  .*inclined' "$work/out" ||
  fail "show: $(cat "$work/out")"
"$skyvane5" catalogue show ia7 --format csv >"$work/out" 2>/dev/null
[[ $(sed -n 2p "$work/out") == "Galaxy 27,-129.02,Ku,25239,0.02,"* ]] || fail "show ia7: $(cat "$work/out")"
angles=(angles --lat 40 --lon -100 --declination 0 --format csv)
"$skyvane5" "${angles[@]}" >"$work/out" 2>&1 && grep -q '^INCLINED ONE,-29.99,?,' "$work/out" ||
  fail "angles --band all: $(cat "$work/out")"
"$skyvane5" "${angles[@]}" --band ku >"$work/out" 2>&1 && ! grep -q 'INCLINED ONE' "$work/out" &&
  grep -q '^Galaxy 27,' "$work/out" || fail "angles --band ku: $(cat "$work/out")"

# The shipped catalogue is old: said once on standard error, with the command that refreshes it.
"$skyvane5" catalogue show --catalogue "$here/../../data/satellites/satellites.txt" >"$work/out" 2>"$work/err"
[[ $(wc -l <"$work/err") -eq 1 ]] && grep -q "is of 2019-09-25, more than two years old: 'skyvane5 catalogue update FILE'" \
  "$work/err" || fail "age notice: $(cat "$work/err")"

[[ $failures -eq 0 ]] && echo "catalogue update: as expected"
exit $((failures > 0))

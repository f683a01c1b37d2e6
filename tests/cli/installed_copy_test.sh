#!/usr/bin/env bash
# The command line from an installed copy, started in another folder with a
# bare environment (no terminal, no TERM, no configuration folder): the
# programs find their data beside themselves and never touch a terminal.
#   installed_copy_test.sh CMAKE BUILD_DIR
set -uo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere" || fail "cd"
run() { env -i PATH=/usr/bin:/bin HOME="$work/home" "$@" </dev/null 2>"$work/err"; }

out=$(run "$work/prefix/bin/skyvane5" angles --lat 35N --lon 100W --date 2026-03-01 --format csv) ||
  fail "angles: status $? $(cat "$work/err")"
[[ $(head -1 <<<"$out") == "name,longitude,band,elevation,azimuth_true,azimuth_magnetic,skew,visible,inclined,"* ]] ||
  fail "angles header: $(head -1 <<<"$out")"
rows=$(($(wc -l <<<"$out") - 1))
installed_rows=$(grep -cv '^#' "$work/prefix/share/skyvane/satellites/satellites.txt")
[[ $rows -eq $installed_rows ]] || fail "angles gave $rows rows for the $installed_rows of the installed catalogue"
[[ $out != *$'\e'* ]] || fail "terminal control characters in the answer"
# The shipped catalogue is of 2019: said once, with the command that refreshes it.
[[ $(wc -l <"$work/err") -eq 1 && $(cat "$work/err") == *"of 2019-09-25, more than two years old: 'skyvane5 catalogue update FILE'"* ]] ||
  fail "messages: $(cat "$work/err")"

# Man pages and completions for the programs.
for page in skyvane5 locfind; do
  [[ -f "$work/prefix/share/man/man1/$page.1" ]] || fail "no man page $page.1"
done
for program in skyvane5 locfind northdev; do
  [[ -f "$work/prefix/share/bash-completion/completions/$program" ]] || fail "no completion for $program"
done

out=$(run "$work/prefix/bin/locfind" CO denver --format csv) || fail "locfind: status $? $(cat "$work/err")"
[[ $(head -1 <<<"$out") == "name,latitude,longitude,county" ]] || fail "locfind header: $out"
grep -q '^Denver,39\.' <<<"$out" || fail "locfind has no Denver: $out"

out=$(run "$work/prefix/bin/skyvane5" --version) || fail "--version"
[[ $(head -1 <<<"$out") == "skyvane5 (Skyvane) 5.0" ]] || fail "version: $out"
# An answer that cannot be written is a failure, said on standard error.
run "$work/prefix/bin/skyvane5" angles --lat 35 --lon -100 --catalogue 1990 --declination 0 >/dev/full
status=$?
[[ $status -eq 1 ]] || fail "a full disk gave status $status"
[[ $(cat "$work/err") == "skyvane5: the answer could not be written" ]] || fail "full disk: $(cat "$work/err")"

echo "installed copy answers from $work/elsewhere"

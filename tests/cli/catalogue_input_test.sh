#!/usr/bin/env bash
# Catalogue files as the real program reads them: standard input by "-", a
# pipe, /dev/stdin, a byte-order mark, a binary file, a file over the size
# limit, and memory running out.
#   catalogue_input_test.sh BIN_FOLDER
set -uo pipefail
skyvane5="$1/skyvane5"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
angles=(angles --lat 35N --lon 100W --declination 0 --format csv)
one=$'# Date: 2026-01-01\n97W Ku Only One\n'

for way in dash pipe devstdin; do
  case $way in
    dash) out=$(printf '%s' "$one" | "$skyvane5" "${angles[@]}" --catalogue - 2>"$work/err") ;;
    pipe) out=$("$skyvane5" "${angles[@]}" --catalogue <(printf '%s' "$one") 2>"$work/err") ;;
    devstdin) out=$(printf '%s' "$one" | "$skyvane5" "${angles[@]}" --catalogue /dev/stdin 2>"$work/err") ;;
  esac
  [[ $? -eq 0 && $(sed -n 2p <<<"$out") == "Only One,-97.00,Ku,"* ]] || fail "$way: $out $(cat "$work/err")"
done

# A file saved with a byte-order mark reads as without it.
printf '\xEF\xBB\xBF97W Ku Marked\n' >"$work/bom.txt"
out=$("$skyvane5" "${angles[@]}" --catalogue "$work/bom.txt" 2>"$work/err")
[[ $? -eq 0 && $(sed -n 2p <<<"$out") == "Marked,-97.00,Ku,"* ]] || fail "byte-order mark: $out $(cat "$work/err")"

# A problem on standard input is named as such.
printf '97W Ku Bad \xff\n' | "$skyvane5" "${angles[@]}" --catalogue - >/dev/null 2>"$work/err"
status=$?
[[ $status -eq 2 && $(head -1 "$work/err") == "skyvane5 angles: (standard input):1: not UTF-8" ]] ||
  fail "not UTF-8 on standard input: status $status $(cat "$work/err")"

# The program itself as a catalogue (its first megabyte, below the size limit
# whatever the build's debugging information): one message and the summary,
# never thousands.
head -c 1000000 "$skyvane5" >"$work/program.bin"
"$skyvane5" "${angles[@]}" --catalogue "$work/program.bin" >/dev/null 2>"$work/err"
status=$?
[[ $status -eq 2 && $(wc -l <"$work/err") -eq 2 ]] || fail "binary: status $status, $(wc -l <"$work/err") lines"
grep -q 'a binary file (a NUL byte), not a catalogue' "$work/err" || fail "binary: $(head -c 300 "$work/err")"

# Over 16 MB: one line with the line where the limit is passed, read no further.
head -c 17000000 /dev/zero | tr '\0' '\n' >"$work/big.txt"
"$skyvane5" "${angles[@]}" --catalogue "$work/big.txt" >/dev/null 2>"$work/err"
status=$?
[[ $status -eq 2 && $(head -1 "$work/err") == "skyvane5 angles: $work/big.txt:16777217: the file is larger than 16 MB, the limit for a catalogue" ]] ||
  fail "big: status $status $(cat "$work/err")"

# Out of memory: one line and status 1 (not an abort). Sanitizer builds
# reserve far more address space than any limit that lets a program start.
# (Told by the runtime's symbol in the program: "ldd | grep -q" under
# pipefail fails now and then, when grep stops reading early.)
if ! grep -qa '__asan_init\|__tsan_init' "$skyvane5"; then
  seq 1000000 | awk '{ print "1W Ku N" $1 }' >"$work/many.txt"
  (ulimit -v 100000; exec "$skyvane5" "${angles[@]}" --catalogue "$work/many.txt") >/dev/null 2>"$work/err"
  status=$?
  [[ $status -eq 1 && $(cat "$work/err") == "skyvane5 angles: out of memory" ]] ||
    fail "out of memory: status $status $(head -c 300 "$work/err")"
fi

[[ $failures -eq 0 ]] && echo "catalogue input: as expected"
exit $((failures > 0))

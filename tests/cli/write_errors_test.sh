#!/usr/bin/env bash
# What the three programs write when standard output cannot take it: a full
# disk or a closed standard output is status 1 and one line saying so.
#   write_errors_test.sh BIN_DIR
set -u
bin=$1
failures=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# check "WHAT" STATUS MESSAGE command...: run with the output redirect given by WHAT.
check() {
  local what=$1 wanted_status=$2 wanted_err=$3
  shift 3
  local status
  case $what in
    full) "$@" </dev/null >/dev/full 2>"$err"; status=$? ;;
    closed) "$@" </dev/null >&- 2>"$err"; status=$? ;;
  esac
  if [[ $status -ne $wanted_status || $(cat "$err") != "$wanted_err" ]]; then
    echo "FAIL: $* >$what: status $status, wanted $wanted_status; said [$(cat "$err")], wanted [$wanted_err]"
    failures=$((failures + 1))
  fi
}

for what in full closed; do
  check $what 1 "northdev: the answer could not be written" "$bin/northdev" --help
  check $what 1 "northdev: the answer could not be written" "$bin/northdev" --version
  check $what 1 "locfind: the answer could not be written" "$bin/locfind" --help
  check $what 1 "locfind: the answer could not be written" "$bin/locfind" --version
  check $what 1 "skyvane5: the answer could not be written" "$bin/skyvane5" --version
  check $what 1 "skyvane5: the answer could not be written" "$bin/skyvane5" angles --help
done

if ((failures > 0)); then exit 1; fi
echo "write errors: all cases"

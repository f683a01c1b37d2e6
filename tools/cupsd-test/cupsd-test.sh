#!/usr/bin/env bash
# Starts or stops a private print server for trying the spooler path by hand.
#   cupsd-test.sh start DIR [QUEUE...]   server in DIR, one file queue per name
#                                        (each prints to DIR/out/QUEUE.prn);
#                                        QUEUE takes plain text as a driverless
#                                        printer does, raw:QUEUE only raw jobs
#   cupsd-test.sh stop DIR
# Then: export CUPS_SERVER=DIR/cups.sock; SKYVANE_PRINTER=cups:QUEUE skyvane5
# The tests start their own server the same way from these same files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

usage() { echo "usage: $0 start DIR [QUEUE...] | stop DIR" >&2; exit 2; }
[[ $# -ge 2 ]] || usage
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2

case $action in
start)
  command -v cupsd >/dev/null || { echo "cupsd is not installed (Debian package cups-daemon)" >&2; exit 1; }
  mkdir -p "$dir"/{spool,tmp,state,cache,log,out}
  # The server's filters run as its own user and write there.
  chmod 1777 "$dir/tmp" "$dir/out"
  sed "s|@DIR@|$dir|g" "$here/cupsd.conf.in" >"$dir/cupsd.conf"
  sed "s|@DIR@|$dir|g" "$here/cups-files.conf.in" >"$dir/cups-files.conf"
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/stdout" 2>&1 </dev/null &
  echo $! >"$dir/cupsd.pid"
  export CUPS_SERVER="$dir/cups.sock"
  for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || { cat "$dir/log/stdout" >&2; exit 1; }
    sleep 0.05
  done
  lpstat -r >/dev/null 2>&1 || { echo "the server did not answer on $CUPS_SERVER" >&2; exit 1; }
  for queue in "$@"; do
    ppd=text.ppd
    if [[ $queue == raw:* ]]; then
      queue=${queue#raw:}
      ppd=raw.ppd
    fi
    lpadmin -p "$queue" -E -v "file://$dir/out/$queue.prn" -P "$here/$ppd" 2>/dev/null
  done
  echo "export CUPS_SERVER=$CUPS_SERVER"
  ;;
stop)
  if [[ -f "$dir/cupsd.pid" ]]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    rm -f "$dir/cupsd.pid"
  fi
  ;;
*) usage ;;
esac

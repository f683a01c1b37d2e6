#!/usr/bin/env bash
# Installs a built package with apt-get (through sudo when not root), runs the
# installed programs from a folder of their own, without a terminal and in a
# real one (tmux), and removes the package again; each step must succeed.
# Usage: tools/check-package.sh build-package/skyvane_5.0_amd64.deb
set -uo pipefail
deb=$(realpath "$1")
timeout=20  # seconds for each screen to appear

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
apt_log=$(mktemp)
apt_get() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >"$apt_log" 2>&1 && return 0
  cat "$apt_log"
  return 1
}

socket="skyvane-package-$$"
work=$(mktemp -d)
installed=
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  [[ -n "$installed" ]] && apt_get purge skyvane
  rm -rf "$work" "$apt_log"
}
trap cleanup EXIT

fail() {
  echo "package check FAILED: $1"
  if tmux -L "$socket" has-session 2>/dev/null; then
    echo "---- screen ----"
    tmux -L "$socket" capture-pane -p
  fi
  exit 1
}

echo "Installing $deb"
apt_get install "$deb" || fail "apt-get install $deb"
installed=yes
[[ "$(dpkg-query -W -f='${Status}' skyvane)" == "install ok installed" ]] || fail "skyvane is not installed"

# The Debian places, and nothing left in the build's own layout.
for file in /usr/bin/skyvane5 /usr/bin/locfind /usr/bin/northdev /usr/share/skyvane/locfind/LL-AL \
  /usr/share/skyvane/locfind/LL-WY /usr/share/doc/skyvane/copyright /usr/share/doc/skyvane/changelog.gz; do
  [[ -f "$file" ]] || fail "$file is not installed"
done
listing=$(dpkg -L skyvane)
grep -q '^/usr/local' <<<"$listing" && fail "files under /usr/local"
while read -r page; do
  [[ -z "$page" || -d "$page" || "$page" == *.gz ]] || fail "manual page $page is not compressed"
done < <(grep '^/usr/share/man/' <<<"$listing")
echo "Installed: $(grep -c . <<<"$listing") paths, manual pages: $(grep -c '^/usr/share/man/.*\.gz$' <<<"$listing")"

# Built hardened: position independent, bound at start, read-only
# relocations, stack protector, fortified calls (Debian 12's flags have no
# control-flow protection).
hardening-check --quiet --nocfprotection /usr/bin/skyvane5 /usr/bin/locfind /usr/bin/northdev ||
  fail "hardening-check"
echo "Hardened: PIE, BIND_NOW, RELRO, stack protector, FORTIFY: passed"

cd "$work" || fail "cd $work"
export PATH=/usr/bin:/bin

# No terminal: the interactive programs say so and end; northdev writes its picture.
for program in skyvane5 locfind; do
  "$program" </dev/null >out.txt 2>err.txt
  status=$?
  ((status != 0 && status < 128)) || fail "$program without a terminal: exit status $status"
  grep -q terminal err.txt || fail "$program without a terminal said: $(cat err.txt)"
done
northdev --png map.png </dev/null >/dev/null 2>err.txt || fail "northdev --png: $(cat err.txt)"
[[ "$(head -c 8 map.png | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "northdev --png wrote no PNG"
echo "Without a terminal: skyvane5 and locfind refuse, northdev --png writes a picture: passed"

# A real terminal: the start screen, locfind with an installed state file in
# the pager, the map, and the exit, as a user goes.
screen() { tmux -L "$socket" capture-pane -p; }
await() {
  local deadline=$((SECONDS + timeout)) text now missing
  while :; do
    now=$(screen)
    missing=
    for text in "$@"; do
      [[ "$now" == *"$text"* ]] || { missing=$text; break; }
    done
    [[ -z "$missing" ]] && return 0
    ((SECONDS < deadline)) || fail "waited for \"$missing\""
    sleep 0.05
  done
}
# northdev reads keys only once the map is up: the key again until it has gone.
press_until() {
  local key=$1 deadline=$((SECONDS + timeout))
  shift
  until [[ "$(screen)" == *"$1"* ]]; do
    ((SECONDS < deadline)) || fail "waited for \"$1\""
    keys "$key"
    sleep 0.5
  done
}
keys() { tmux -L "$socket" send-keys "$@" || fail "send-keys $*"; }

printf 'set -g status off\n' >tmux.conf
tmux -L "$socket" -f tmux.conf new-session -d -x 80 -y 25 -c "$work" -e PAGER= -e LESS= -e LESSOPEN= \
  -e SKYVANE_SOUND=off -e TERM_PROGRAM= /bin/sh -c 'skyvane5; echo $? > "$1/status"' package-check "$work" ||
  fail "tmux new-session"
await "PRESS  ANY  KEY  TO  START  THE  PROGRAM."
keys x
await "PLEASE ENTER YOUR SELECTION"
keys 5
await "Press any KEY to START"
keys x
await "53. To Exit" "Enter your Selection"
keys 1 Enter
await "LL-AL   Alabama: latitude and longitude" "Abbeville"
keys q
await "53. To Exit"
keys 5 3 Enter
await "Press any KEY to Exit"
keys x
await "PLEASE ENTER YOUR SELECTION"
keys 4
await "Add to Azimuth Compass"
press_until x "PLEASE ENTER YOUR SELECTION"
keys 7
await "Thank you for using SKYVANE5" "Press any KEY to exit."
keys x
deadline=$((SECONDS + timeout))
until [[ -s status ]]; do
  ((SECONDS < deadline)) || fail "skyvane5 did not end"
  sleep 0.05
done
[[ "$(<status)" == 0 ]] || fail "skyvane5 ended with status $(<status)"
echo "In tmux: start screen, locfind and its pager, the map, the exit: passed"

cd / || exit 1
apt_get purge skyvane || fail "apt-get purge skyvane"
installed=
dpkg-query -W skyvane >/dev/null 2>&1 && fail "skyvane is still known to dpkg"
for path in /usr/bin/skyvane5 /usr/bin/locfind /usr/bin/northdev /usr/share/skyvane /usr/share/doc/skyvane; do
  [[ -e "$path" ]] && fail "$path is left after the removal"
done
echo "Removed, nothing left: passed"

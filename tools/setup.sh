#!/usr/bin/env bash
# Installs the Debian packages of the sets named on the command line, only
# those that are missing: `bash tools/setup.sh build run` for make run,
# `... build run test` for make test. SKYVANE_SKIP_SETUP=1 skips it all, for
# a machine that is already set up (or has no apt).
set -euo pipefail

[[ "${SKYVANE_SKIP_SETUP:-}" == 1 ]] && exit 0

declare -A sets=(
  # Compilers and the headers of the linked libraries.
  [build]="cmake g++ make pkg-config libncurses-dev libasound2-dev libcups2-dev libchafa-dev libglib2.0-dev libpng-dev"
  # What the built programs start or open besides their libraries.
  [run]="less"
  # GoogleTest, a JSON reader for output checks, python3 for the include
  # check, python3-sgp4 for the reference orbits of catalogue update's test,
  # tmux and its terminal descriptions, the private print server.
  [test]="libgtest-dev libgmock-dev nlohmann-json3-dev python3 python3-sgp4 tmux ncurses-term kitty-terminfo foot-terminfo cups-daemon cups-client cups-core-drivers"
  # The second compiler of .ci/run, with its sanitizer libraries, and the
  # format check of .ci/run.
  [clang]="clang libclang-rt-14-dev clang-format"
  # make package: Debian's package tools, lintian and hardening-check.
  [package]="dpkg-dev debhelper lintian devscripts"
  # The map generator (SKYVANE_MAPGEN=ON): its JSON reader, FreeType and fonts.
  [mapgen]="nlohmann-json3-dev libfreetype-dev fonts-dejavu-core"
  # make bench compares against dialog.
  [bench]="dialog"
  # tools/catalogue/generate.sh: the DVB-S scan tables it converts.
  [catalogue]="python3 dtv-scan-tables"
)

if [[ $# -eq 0 ]]; then
  echo "usage: $0 SET... (sets: ${!sets[*]})" >&2
  exit 2
fi

packages=()
for set in "$@"; do
  if [[ -z "${sets[$set]+known}" ]]; then
    echo "$0: no package set '$set' (sets: ${!sets[*]})" >&2
    exit 2
  fi
  read -r -a members <<<"${sets[$set]}"
  packages+=("${members[@]}")
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

# Each package once, in the order first named.
readarray -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
echo "Installing missing packages: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

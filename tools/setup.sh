#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. Every make target runs this first.
#   tools/setup.sh catalogue   also what the satellite catalogue's generator reads
#   tools/setup.sh mapgen      also the font and FreeType the map generator sets its letters with
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libncurses-dev
  libsdl2-dev
  libcups2-dev cups-daemon cups-client cups-core-drivers
  libchafa-dev libglib2.0-dev
  libpng-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev
  tmux less dialog
  ncurses-term kitty-terminfo foot-terminfo
  clang libclang-rt-14-dev
)
# Only for tools/catalogue/generate.sh: the DVB-S scan tables it converts.
[[ ${1:-} == catalogue ]] && packages+=(python3 dtv-scan-tables)
# Only for tools/mapgen/generate.sh: the programs need neither, their letters are baked.
[[ ${1:-} == mapgen ]] && packages+=(libfreetype-dev fonts-dejavu-core)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# The catalogue generator on a folder of small tables: a C-band table merged
# with its Ku-band twin, a satellite at two slots keeping the one with more
# transponders, a family name given its slot, frequencies in MHz, an L-band
# table and a file that names no slot left out.
set -euo pipefail
here=$(dirname "$0")
CATALOGUE_PACKAGE_VERSION=test python3 "$here/../generate.py" "$here/tables" | diff -u "$here/expected.txt" -
echo "generator: as expected"

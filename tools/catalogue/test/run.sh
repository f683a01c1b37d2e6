#!/usr/bin/env bash
# The catalogue generator on a folder of small tables: a C-band table merged
# with its Ku-band twin, a satellite at two slots keeping the one with more
# transponders, frequencies in MHz, an L-band table and a file that names no
# slot left out; and one entry a satellite: a renamed satellite merged into
# its current name (IA 7, Satmex 6), names joined with "/" merged into the
# satellite of either name (Galaxy 13, Galaxy 23) or split into a name and an
# alias (AsiaSat 6), "+" into each of its satellites (EchoStar 10 and 11),
# slot labels dropped beside a satellite of their family (Hotbird, Sirius as
# Astra) or alone (Astra 19.2E) or named (BRIsat), retired satellites dropped
# (Thaicom 1A, Telecom 2).
set -euo pipefail
here=$(dirname "$0")
CATALOGUE_PACKAGE_VERSION=0+git20190925.test python3 "$here/../generate.py" "$here/tables" 2>/dev/null |
  diff -u "$here/expected.txt" -
echo "generator: as expected"

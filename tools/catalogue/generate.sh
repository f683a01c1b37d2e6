#!/usr/bin/env bash
# Rewrites data/satellites/satellites.txt from Debian's DVB-S scan tables,
# installing them first when they are missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/setup.sh catalogue
python3 tools/catalogue/generate.py > data/satellites/satellites.txt.new
mv data/satellites/satellites.txt.new data/satellites/satellites.txt
echo "data/satellites/satellites.txt: $(grep -cv '^#' data/satellites/satellites.txt) satellites"

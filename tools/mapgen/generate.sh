#!/usr/bin/env bash
# Remakes data/northdev/deviation_map.pic, northdev/baked_map_parts.cpp and
# northdev/baked_map_lines.cpp:
# installs the pinned state outlines, builds the generator and runs it. The
# results are committed; the normal build only embeds them.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$top/build-mapgen}"
fonts=/usr/share/fonts/truetype/dejavu

# Only the generator needs FreeType and the fonts; the build of the programs does not.
bash "$top/tools/setup.sh" build mapgen

(cd "$top/tools/mapgen" && npm ci --no-audit --no-fund)
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DSKYVANE_MAPGEN=ON >/dev/null
cmake --build "$build" --target mapgen -j "$(nproc)"
"$build/bin/mapgen" "$top/tools/mapgen/node_modules/us-atlas/states-10m.json" \
  "$top/data/geomag/IGRF14.shc" "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf" \
  "$top/data/northdev/deviation_map.pic" "$top/northdev/baked_map_parts.cpp" \
  "$top/northdev/baked_map_lines.cpp"

#pragma once

// Writes northdev/baked_map_parts.cpp: the letters of the regular font and the
// planes of the parts of the map that do not change with the date.

#include "northdev/ink_bitmap.h"
#include "tools/mapgen/glyph_text.h"

#include <string>
#include <vector>

struct BakedParts {
  int glyph_height = 0;
  std::vector<GlyphImage> glyphs;
  std::vector<GlyphKerning> kerning;
  InkBitmap outline;
  InkBitmap cleared;
  InkBitmap lettering;
};

std::string baked_parts_source(const BakedParts& parts);

// The stored map's lines as lines: northdev/baked_map_lines.cpp.
struct BakedLine {
  std::vector<PixelPoint> points;
  bool thick = false;
};
struct BakedLines {
  std::vector<BakedLine> outlines;
  std::vector<BakedLine> stored;
};
std::string baked_lines_source(const BakedLines& lines);

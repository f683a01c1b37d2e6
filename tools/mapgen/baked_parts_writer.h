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

#pragma once

// Text set in an outline font with FreeType, for the map generator.

#include "northdev/text_image.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The ink of `text` in the font file at `font_path`, about `pixel_height`
// pixels from the top of the tallest letter to the bottom of the lowest.
// Nothing when the font cannot be read or the text has no ink.
std::optional<TextImage> render_text(const std::string& font_path, std::string_view text, int pixel_height);

// One letter as FreeType draws it.
struct GlyphImage {
  char character = 0;
  int left = 0;  // pixels from the pen to the first column
  int top = 0;   // pixels from the baseline up to the first row
  int advance = 0;
  TextImage image;  // may be empty (a space)
};
struct GlyphKerning {
  char first = 0;
  char second = 0;
  int x = 0;  // pixels
};

// Every letter of `characters` at `pixel_height`, and the kerning of every
// pair of them that has one; nothing when the font cannot be read.
bool render_glyphs(const std::string& font_path, std::string_view characters, int pixel_height,
                   std::vector<GlyphImage>& glyphs, std::vector<GlyphKerning>& kerning);

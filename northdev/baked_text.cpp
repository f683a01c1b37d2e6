/*
 * Turns a text into a tight coverage image using only the baked letter tables. Each letter's
 * run-length coverage is unpacked onto an oversized canvas at a moving pen, which kerning and
 * advances push to the right, while the bounds of the ink are tracked. The box inside those bounds
 * is then copied out. A letter that cannot be found, or whose runs reach past the table, abandons
 * the whole text rather than leaving a gap.
 */
#include "northdev/baked_text.h"

#include "northdev/baked_map_parts.h"

#include <algorithm>
#include <vector>

namespace {

const BakedGlyph* find_glyph(char c) {
  for (const BakedGlyph& glyph : baked_glyphs()) {
    if (glyph.character == c) return &glyph;
  }
  return nullptr;
}

// The order of the pair matters, and a pair that is not listed moves the pen by nothing.
int kerning_between(char first, char second) {
  for (const BakedKerning& pair : baked_kerning()) {
    if (pair.first == first && pair.second == second) return pair.x;
  }
  return 0;
}

}  // namespace

std::optional<TextImage> baked_text(std::string_view text) {
  const int pixel_height = baked_glyph_height;
  if (pixel_height <= 0) return std::nullopt;
  // A canvas wide enough for any advance, with room above and below the baseline.
  const int baseline = 2 * pixel_height;
  const int canvas_height = 3 * pixel_height;
  // Three letters at height 20 get (3 + 2) * 2 * 20 = 200 columns; the pen starts one height in,
  // so a letter reaching left of it still lands on the canvas.
  const int canvas_width = static_cast<int>(text.size() + 2) * 2 * pixel_height;
  std::vector<unsigned char> canvas(static_cast<std::size_t>(canvas_width) * static_cast<std::size_t>(canvas_height),
                                    0);
  const auto runs = baked_glyph_runs();
  // The ink's bounding box, kept while the letters are set.
  int left = canvas_width;
  int right = -1;
  int top = canvas_height;
  int bottom = -1;
  int pen = pixel_height;
  char previous = 0;
  for (char c : text) {
    const BakedGlyph* glyph = find_glyph(c);
    if (!glyph) return std::nullopt;
    if (previous != 0) pen += kerning_between(previous, c);
    previous = c;
    if (glyph->first_run + static_cast<std::size_t>(glyph->run_bytes) > runs.size()) return std::nullopt;
    // The coverage comes as (count, value) pairs, row after row.
    int at = 0;
    for (std::uint32_t k = 0; k + 1 < glyph->run_bytes; k += 2) {
      const int count = runs[glyph->first_run + k];
      const unsigned char value = runs[glyph->first_run + k + 1];
      for (int n = 0; n < count; ++n, ++at) {
        // Blank pixels still advance `at`, which keeps later runs in place; the width test also
        // guards the division below.
        if (value == 0 || glyph->width <= 0) continue;
        const int x = pen + glyph->left + at % glyph->width;
        // Rows grow downwards while `top` counts upwards, hence the subtraction. In an image 5
        // wide, `at` 12 is column 2 of row 2.
        const int y = baseline - glyph->top + at / glyph->width;
        if (x < 0 || y < 0 || x >= canvas_width || y >= canvas_height || at >= glyph->width * glyph->rows) continue;
        auto& cell =
            canvas[static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas_width) + static_cast<std::size_t>(x)];
        // Where neighbouring letters overlap, the stronger coverage stays.
        cell = std::max(cell, value);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    pen += glyph->advance;
  }

  // Still -1 when no pixel was inked, as for an empty text.
  if (right < 0) return std::nullopt;
  TextImage image{right - left + 1, bottom - top + 1, {}, baseline - top};
  image.coverage.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      image.coverage[static_cast<std::size_t>(y * image.width + x)] =
          canvas[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(canvas_width) +
                 static_cast<std::size_t>(left + x)];
    }
  }
  return image;
}

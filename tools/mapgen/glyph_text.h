#pragma once

// Text set in an outline font and laid into the ink bitmap. The font is drawn
// large, then each target pixel takes ink where at least half of the area it
// covers is ink, so a text can be fitted to a box of any proportions.

#include "tools/mapgen/ink_bitmap.h"

#include <optional>
#include <string>
#include <string_view>

struct TextImage {
  int width = 0;  // pixels of the ink's bounding box
  int height = 0;
  std::vector<unsigned char> coverage;  // 0..255, row after row
};

// The ink of `text` in the font file at `font_path`, about `pixel_height`
// pixels from the top of the tallest letter to the bottom of the lowest.
// Nothing when the font cannot be read or the text has no ink.
std::optional<TextImage> render_text(const std::string& font_path, std::string_view text, int pixel_height);

// Lays the text's ink exactly over the inclusive box. A target pixel takes ink
// where at least `threshold` (0..1) of the area it covers is ink; small text
// keeps its thin strokes with a lower one.
void place_text(InkBitmap& bitmap, const TextImage& text, int x0, int y0, int x1, int y1, double threshold = 0.5);

// Lays the text's ink with its top at y0 and bottom at y1, its width following
// from its own proportions times `x_scale`, centred on x `centre_x`; returns
// the left and right edge it took.
std::pair<int, int> place_text_centred(InkBitmap& bitmap, const TextImage& text, double centre_x, int y0, int y1,
                                       double x_scale, double threshold = 0.5);

#pragma once

// Text as an image of ink coverage, laid into the ink bitmap: each target
// pixel takes ink where enough of the area it covers is ink, so a text drawn
// large can be fitted to a box of any proportions.

#include "northdev/ink_bitmap.h"

#include <utility>
#include <vector>

struct TextImage {
  int width = 0;  // pixels of the ink's bounding box
  int height = 0;
  std::vector<unsigned char> coverage;  // 0..255, row after row
  int baseline = 0;                     // rows from the top down to the baseline, where known
};

// Lays the text's ink exactly over the inclusive box. A target pixel takes ink
// where at least `threshold` (0..1) of the area it covers is ink; small text
// keeps its thin strokes with a lower one.
void place_text(InkBitmap& bitmap, const TextImage& text, int x0, int y0, int x1, int y1, double threshold = 0.5);

// The width in pixels the text takes when `height` rows tall, from its own
// proportions times `x_scale`.
int text_width_at(const TextImage& text, int height, double x_scale);

// Lays the text's ink with its top at y0 and bottom at y1, its width following
// from its own proportions times `x_scale`, centred on x `centre_x`; returns
// the left and right edge it took.
std::pair<int, int> place_text_centred(InkBitmap& bitmap, const TextImage& text, double centre_x, int y0, int y1,
                                       double x_scale, double threshold = 0.5);

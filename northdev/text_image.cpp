/*
 * Scales a coverage image into a box of the ink bitmap by averaging the source area under each
 * target pixel. place_text_centred works out its box from height and centre, then hands it to
 * place_text.
 */
#include "northdev/text_image.h"

#include <algorithm>
#include <cmath>

// Only ever sets ink, so the text is added to what is there.
void place_text(InkBitmap& bitmap, const TextImage& text, int x0, int y0, int x1, int y1, double threshold) {
  const double sx = static_cast<double>(text.width) / (x1 - x0 + 1);
  const double sy = static_cast<double>(text.height) / (y1 - y0 + 1);
  for (int ty = y0; ty <= y1; ++ty) {
    for (int tx = x0; tx <= x1; ++tx) {
      // The source area under target pixel (tx, ty), averaged.
      const int ax = static_cast<int>(std::floor((tx - x0) * sx));
      // At least one source column is taken, even when enlarging. With sx = 2.5 the second pixel
      // covers columns 2 to 4, the partly covered one counting in full.
      const int bx = std::max(ax + 1, static_cast<int>(std::ceil((tx - x0 + 1) * sx)));
      const int ay = static_cast<int>(std::floor((ty - y0) * sy));
      const int by = std::max(ay + 1, static_cast<int>(std::ceil((ty - y0 + 1) * sy)));
      long sum = 0;
      long count = 0;
      for (int y = ay; y < by && y < text.height; ++y) {
        for (int x = ax; x < bx && x < text.width; ++x) {
          sum += text.coverage[static_cast<std::size_t>(y * text.width + x)];
          ++count;
        }
      }
      // At threshold 0.5, six source pixels need a sum of 765.
      if (count > 0 && sum >= threshold * 255.0 * count) set_ink(bitmap, tx, ty, true);
    }
  }
}

int text_width_at(const TextImage& text, int height, double x_scale) {
  return std::max(1, static_cast<int>(std::lround(text.width * static_cast<double>(height) / text.height * x_scale)));
}

std::pair<int, int> place_text_centred(InkBitmap& bitmap, const TextImage& text, double centre_x, int y0, int y1,
                                       double x_scale, double threshold) {
  const int width = text_width_at(text, y1 - y0 + 1, x_scale);
  // The edges are inclusive, hence width - 1: width 5 centred on 100 takes 98 to 102.
  const int x0 = static_cast<int>(std::lround(centre_x - (width - 1) / 2.0));
  place_text(bitmap, text, x0, y0, x0 + width - 1, y1, threshold);
  return {x0, x0 + width - 1};
}

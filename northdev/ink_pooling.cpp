/*
 * Maps each output pixel to a block of source pixels, searches the block until the first dark one,
 * and blackens that output pixel in a picture that starts out white.
 */
#include "northdev/ink_pooling.h"
#include <algorithm>

namespace {

constexpr int dark_level = 128;  // red, green and blue all below this count as ink

}  // namespace

std::vector<std::uint8_t> pool_ink(std::span<const std::uint8_t> rgba, int width, int height, int out_width,
                                   int out_height) {
  // A buffer too short for its stated size gives an empty result instead of being read past its
  // end.
  if (width <= 0 || height <= 0 || out_width <= 0 || out_height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return {};
  }
  // The fill also makes every pixel opaque; the source's fourth byte is not read.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(out_width) * static_cast<std::size_t>(out_height) * 4, 255);
  for (int oy = 0; oy < out_height; ++oy) {
    const int y0 = static_cast<int>(static_cast<long>(oy) * height / out_height);
    // Each block ends where the next begins: from 350 rows to 100, output row 1 covers rows 3 to
    // 6. When enlarging, the maximum keeps a block from being empty.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long>(oy + 1) * height / out_height));
    for (int ox = 0; ox < out_width; ++ox) {
      const int x0 = static_cast<int>(static_cast<long>(ox) * width / out_width);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long>(ox + 1) * width / out_width));
      bool ink = false;
      for (int y = y0; y < y1 && y < height && !ink; ++y) {
        for (int x = x0; x < x1 && x < width && !ink; ++x) {
          const std::size_t at =
              (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
          // All three channels must be dark, so a pure red pixel stays white.
          ink = rgba[at] < dark_level && rgba[at + 1] < dark_level && rgba[at + 2] < dark_level;
        }
      }
      if (ink) {
        const std::size_t at =
            (static_cast<std::size_t>(oy) * static_cast<std::size_t>(out_width) + static_cast<std::size_t>(ox)) * 4;
        out[at] = out[at + 1] = out[at + 2] = 0;
      }
    }
  }
  return out;
}

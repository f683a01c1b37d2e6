/*
 * Draws shapes on a frame of one byte a pixel and converts that frame to and from planes of one
 * bit a pixel. The shapes all end in set_ink, which does the clipping, so their coordinates may
 * run off the frame. The conversions and lay_over step through the bytes in order where the sizes
 * allow it, and otherwise go through ink_at. In a packed byte the leftmost pixel is the highest
 * bit; bitmap_to_planes clears the bits of inked pixels, while the ink plane sets them.
 */
#include "northdev/ink_bitmap.h"

#include "northdev/picture_format.h"
#include "northdev/plane_codec.h"

#include <cmath>
#include <cstdlib>

InkBitmap make_bitmap(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
}

bool ink_at(const InkBitmap& bitmap, int x, int y) {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return false;
  return bitmap.ink[static_cast<std::size_t>(y * bitmap.width + x)] != 0;
}

void set_ink(InkBitmap& bitmap, int x, int y, bool ink) {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return;
  bitmap.ink[static_cast<std::size_t>(y * bitmap.width + x)] = ink ? 1 : 0;
}

namespace {

// std::lround, halves away from zero, without a library call for the
// coordinates a frame can hold.
int rounded(double v) {
  // The bound keeps the cast to int below within range, and the negated test also sends a NaN this
  // way.
  if (!(std::fabs(v) < 1e9)) return static_cast<int>(std::lround(v));
  int whole = static_cast<int>(v);  // towards zero
  const double rest = v - whole;    // exact
  // For -2.5 the cast gives -2 and the rest is -0.5, so the result is -3.
  if (rest >= 0.5) ++whole;
  if (rest <= -0.5) --whole;
  return whole;
}

}  // namespace

void draw_line(InkBitmap& bitmap, PixelPoint from, PixelPoint to, int thickness) {
  int x0 = rounded(from.x);
  int y0 = rounded(from.y);
  const int x1 = rounded(to.x);
  const int y1 = rounded(to.y);
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  // Bresenham's running error, with dy held negative so that one sum serves every slope. From (0,
  // 0) to (3, 1) it starts at 3 - 1 = 2 and the line visits (0, 0), (1, 0), (2, 1) and (3, 1).
  int error = dx + dy;
  for (;;) {
    for (int oy = 0; oy < thickness; ++oy) {
      for (int ox = 0; ox < thickness; ++ox) set_ink(bitmap, x0 + ox, y0 + oy, true);
    }
    // Tested after the pixel is set, so a line whose ends round to the same pixel still leaves a
    // dot.
    if (x0 == x1 && y0 == y1) break;
    // Taken once before either step, so both tests judge the same error and x and y can move
    // together on a diagonal.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void draw_polyline(InkBitmap& bitmap, std::span<const PixelPoint> points, int thickness) {
  // Fewer than two points draw nothing.
  for (std::size_t i = 1; i < points.size(); ++i) draw_line(bitmap, points[i - 1], points[i], thickness);
}

void draw_rectangle(InkBitmap& bitmap, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x) {
    set_ink(bitmap, x, y0, true);
    set_ink(bitmap, x, y1, true);
  }
  for (int y = y0; y <= y1; ++y) {
    set_ink(bitmap, x0, y, true);
    set_ink(bitmap, x1, y, true);
  }
}

void clear_rectangle(InkBitmap& bitmap, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) set_ink(bitmap, x, y, false);
  }
}

void draw_arrow(InkBitmap& bitmap, int tail, int tip, int y) {
  constexpr int head_length = 10;  // pixels along the shaft
  constexpr int head_half = 4;     // rows above and below the shaft at the head's back
  draw_line(bitmap, {static_cast<double>(tail), static_cast<double>(y)},
            {static_cast<double>(tip), static_cast<double>(y)}, 1);
  // With tail and tip in the same column the head lies to the left of the tip.
  const int back = tip < tail ? 1 : -1;  // direction from the tip towards the tail
  for (int step = 0; step <= head_length; ++step) {
    // Rounded to the nearest row: 0 at the tip, (5 * 4 + 5) / 10 = 2 halfway and 4 at the back, so
    // the head widens evenly from a single pixel.
    const int half = (step * head_half + head_length / 2) / head_length;
    for (int dy = -half; dy <= half; ++dy) set_ink(bitmap, tip + back * step, y + dy, true);
  }
}

std::vector<unsigned char> bitmap_to_planes(const InkBitmap& bitmap) {
  std::vector<unsigned char> planes(picture_planes * plane_bytes, 0);
  // Reading straight through needs rows that end on a byte boundary; otherwise a byte would mix
  // pixels of two rows.
  if (bitmap.width == picture_width && bitmap.height == picture_height && picture_width % 8 == 0) {
    // The whole frame: read the bits in order, no clipping per pixel.
    auto ink = bitmap.ink.cbegin();
    for (std::size_t at = 0; at < plane_bytes; ++at) {
      unsigned bits = 0;
      for (int b = 0; b < 8; ++b, ++ink) {
        // A byte whose leftmost pixel alone is inked becomes 0x7F.
        if (!*ink) bits |= 0x80U >> b;
      }
      for (std::size_t k = 0; k < picture_planes; ++k) planes[k * plane_bytes + at] = static_cast<unsigned char>(bits);
    }
    return planes;
  }
  for (int y = 0; y < picture_height; ++y) {
    for (int x8 = 0; x8 < picture_width; x8 += 8) {
      unsigned bits = 0;  // the eight pixels' byte, set where there is no ink
      for (int b = 0; b < 8 && x8 + b < picture_width; ++b) {
        // Pixels beyond a smaller bitmap read as no ink and so come out white; those of a larger
        // one are cut off.
        if (!ink_at(bitmap, x8 + b, y)) bits |= 0x80U >> b;
      }
      const std::size_t at = static_cast<std::size_t>(y) * plane_row_bytes + static_cast<std::size_t>(x8 / 8);
      for (std::size_t k = 0; k < picture_planes; ++k) planes[k * plane_bytes + at] = static_cast<unsigned char>(bits);
    }
  }
  return planes;
}

std::vector<std::uint8_t> bitmap_to_ink_plane(const InkBitmap& bitmap) {
  std::vector<std::uint8_t> plane(plane_bytes, 0);
  for (int y = 0; y < picture_height; ++y) {
    for (int x = 0; x < picture_width; ++x) {
      if (!ink_at(bitmap, x, y)) continue;
      // Pixel 10 of a row sets 0x80 >> 2 = 0x20 in the row's byte 1.
      plane[static_cast<std::size_t>(y) * plane_row_bytes + static_cast<std::size_t>(x / 8)] |=
          static_cast<std::uint8_t>(0x80U >> (x % 8));
    }
  }
  return plane;
}

bool packed_ink_plane_to_bitmap(std::span<const std::uint8_t> packed, InkBitmap& bitmap) {
  std::vector<std::uint8_t> plane(plane_bytes, 0);
  // Expanded into a scratch plane first, so a failure leaves the caller's bitmap as it was.
  if (!expand_plane(packed, plane)) return false;
  bitmap = make_bitmap(picture_width, picture_height);
  auto ink = bitmap.ink.begin();
  for (int y = 0; y < picture_height; ++y) {
    const std::uint8_t* row = plane.data() + static_cast<std::size_t>(y) * plane_row_bytes;
    for (int x = 0; x < picture_width; x += 8, ink += 8) {
      const std::uint8_t byte = row[x / 8];
      // The new bitmap is already blank, so an empty byte needs no writing; the loop header still
      // moves `ink` on by eight.
      if (byte == 0) continue;
      for (int b = 0; b < 8; ++b) ink[b] = static_cast<std::uint8_t>((byte >> (7 - b)) & 1U);
    }
  }
  return true;
}

void lay_over(InkBitmap& bitmap, const InkBitmap& cleared, const InkBitmap& layer) {
  // All three sizes must agree because the iterators advance together for the length of the layer.
  if (cleared.width == bitmap.width && cleared.height == bitmap.height && layer.width == bitmap.width &&
      layer.height == bitmap.height) {
    // Frames alike: pixel by pixel in order, no clipping.
    auto ink = bitmap.ink.begin();
    auto clear = cleared.ink.cbegin();
    for (auto over = layer.ink.cbegin(); over != layer.ink.cend(); ++over, ++clear, ++ink) {
      if (*clear) {
        *ink = *over;
      } else if (*over) {
        *ink = 1;
      }
    }
    return;
  }
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // A cleared pixel takes the layer's state even when that is blank, which erases what lay
      // below. Pixels outside `cleared` and `layer` count as no ink and leave the bitmap alone.
      if (ink_at(cleared, x, y)) {
        set_ink(bitmap, x, y, ink_at(layer, x, y));
      } else if (ink_at(layer, x, y)) {
        set_ink(bitmap, x, y, true);
      }
    }
  }
}

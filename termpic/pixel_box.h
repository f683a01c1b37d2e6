#pragma once

// A rectangle of a picture's frame: pixels, x to the right, y down, both
// corners inside. Every box of a picture and of the map is one of these.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

constexpr PixelBox grown(const PixelBox& b, int across, int down) {
  return {b.x0 - across, b.y0 - down, b.x1 + across, b.y1 + down};
}
constexpr PixelBox grown(const PixelBox& b, int by) { return grown(b, by, by); }
constexpr bool overlap(const PixelBox& a, const PixelBox& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

#pragma once

// A black-and-white frame: true is ink. Drawing outside the frame is clipped.

#include "northdev/map_projection.h"

#include <cstdint>
#include <span>
#include <vector>

struct InkBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // row after row from the top, 1 for ink
};

InkBitmap make_bitmap(int width, int height);
bool ink_at(const InkBitmap& bitmap, int x, int y);  // false outside the frame
void set_ink(InkBitmap& bitmap, int x, int y, bool ink);

// A straight line between pixel centres; thickness 2 adds the pixel to the
// right and below each one.
void draw_line(InkBitmap& bitmap, PixelPoint from, PixelPoint to, int thickness);
void draw_polyline(InkBitmap& bitmap, std::span<const PixelPoint> points, int thickness);

// Inclusive pixel rectangles.
void draw_rectangle(InkBitmap& bitmap, int x0, int y0, int x1, int y1);
void clear_rectangle(InkBitmap& bitmap, int x0, int y0, int x1, int y1);

// A horizontal arrow along row y from x `tail` to the tip at x `tip`.
void draw_arrow(InkBitmap& bitmap, int tail, int tip, int y);

// The planes of the stored picture: white (colour 15) where there is no ink,
// black (colour 0) where there is, in all four planes alike.
std::vector<unsigned char> bitmap_to_planes(const InkBitmap& bitmap);

// One 640 x 350 plane with a set bit for each inked pixel, and back from such
// a plane packed with the stored picture's plane packing (false when it does
// not expand to exactly one plane).
std::vector<std::uint8_t> bitmap_to_ink_plane(const InkBitmap& bitmap);
bool packed_ink_plane_to_bitmap(std::span<const std::uint8_t> packed, InkBitmap& bitmap);

// A layer laid over the bitmap: where `cleared` has ink the bitmap takes the
// layer's ink, elsewhere the layer's ink is added.
void lay_over(InkBitmap& bitmap, const InkBitmap& cleared, const InkBitmap& layer);

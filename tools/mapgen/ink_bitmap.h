#pragma once

// A black-and-white frame: true is ink. Drawing outside the frame is clipped.

#include "tools/mapgen/map_projection.h"

#include <span>
#include <vector>

struct InkBitmap {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;  // row after row from the top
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

#pragma once

// The lines of the stored 1990 map as lines, for drawing it at the
// resolution of character cells: the state outlines and the lines of equal
// deviation to their labels, made by the map generator with the stored
// picture and committed with it.

#include <cstdint>
#include <span>

inline constexpr int baked_point_scale = 8;  // a point's numbers are eighths of a pixel of the 640 x 350 frame

struct BakedPath {
  std::uint32_t first;  // of its points in baked_line_points, each an x, y pair
  std::uint32_t count;
  bool thick;  // the zero line
};

std::span<const std::int16_t> baked_line_points();
std::span<const BakedPath> baked_outline_paths();  // the states, each shared border once
std::span<const BakedPath> baked_stored_lines();   // the 1990 lines of equal deviation with their strokes

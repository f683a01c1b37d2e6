#pragma once

// How the map generator bakes lines (northdev/baked_map_lines.h): paths of
// points in eighths of a pixel of the 640 x 350 frame.

#include <cstdint>

inline constexpr int baked_point_scale = 8;  // a point's numbers are eighths of a pixel

struct BakedPath {
  std::uint32_t first;  // of its points in baked_line_points, each an x, y pair
  std::uint32_t count;
  bool thick;  // the zero line
};

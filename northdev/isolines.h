#pragma once

// Lines of equal value through a field sampled on a regular pixel grid.

#include "northdev/map_projection.h"

#include <optional>
#include <vector>

struct SampledField {
  double x0 = 0.0;  // pixel position of sample (0, 0)
  double y0 = 0.0;
  double step = 1.0;  // pixels between samples
  int columns = 0;
  int rows = 0;
  std::vector<double> values;  // row after row
};

// Follows the line where the field equals `level` from its crossing of the
// top sample row nearest to x `near_x` until it leaves the grid. Returns
// nothing when the top row has no such crossing.
std::optional<std::vector<PixelPoint>> trace_isoline(const SampledField& field, double level, double near_x);

// Every open line where the field equals `level`: each starts where it
// crosses the grid's border and is followed until it leaves again; lines that
// start on the top row come first, each running from the top. Closed loops
// inside the grid are left out.
std::vector<std::vector<PixelPoint>> trace_isolines(const SampledField& field, double level);

// The line up to the first point within the rectangle [x0, x1] x [y0, y1],
// that point moved onto the rectangle's edge; the whole line when it never
// gets there.
std::vector<PixelPoint> cut_at_rectangle(const std::vector<PixelPoint>& line, double x0, double y0, double x1,
                                         double y1);

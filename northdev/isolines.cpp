#include "northdev/isolines.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double value_at(const SampledField& field, int i, int j) {
  return field.values[static_cast<std::size_t>(j * field.columns + i)];
}

PixelPoint grid_point(const SampledField& field, double i, double j) {
  return {field.x0 + i * field.step, field.y0 + j * field.step};
}

// Edges of cell (i, j): 0 top, 1 right, 2 bottom, 3 left, as corner pairs.
struct Corner {
  int di;
  int dj;
};
constexpr Corner edge_corners[4][2] = {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}};
constexpr int opposite_edge[4] = {2, 3, 0, 1};
constexpr int neighbour_di[4] = {0, 1, 0, -1};
constexpr int neighbour_dj[4] = {-1, 0, 1, 0};

// Where the level crosses edge `edge` of cell (i, j), if it does; the sign rule
// value >= level makes every cell have 0, 2 or 4 crossed edges.
std::optional<PixelPoint> edge_crossing(const SampledField& field, int i, int j, int edge, double level) {
  const Corner a = edge_corners[edge][0];
  const Corner b = edge_corners[edge][1];
  const double va = value_at(field, i + a.di, j + a.dj);
  const double vb = value_at(field, i + b.di, j + b.dj);
  if ((va >= level) == (vb >= level)) return std::nullopt;
  const double t = (level - va) / (vb - va);
  return grid_point(field, i + a.di + t * (b.di - a.di), j + a.dj + t * (b.dj - a.dj));
}

double distance(PixelPoint a, PixelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Follows the level from cell (i, j), entered by edge `entry` at `start`, until
// it leaves the grid; `exit_cell` and `exit_edge` tell where it left (-1 when
// it stopped inside).
std::vector<PixelPoint> follow(const SampledField& field, double level, int i, int j, int entry, PixelPoint start,
                               int& exit_cell, int& exit_edge) {
  std::vector<PixelPoint> line{start};
  exit_cell = -1;
  exit_edge = -1;
  const int limit = 4 * field.columns * field.rows;  // a closed loop cannot run forever
  for (int steps = 0; steps < limit; ++steps) {
    std::optional<PixelPoint> exit_point;
    int edge_out = -1;
    for (int edge = 0; edge < 4; ++edge) {
      if (edge == entry) continue;
      const auto crossing = edge_crossing(field, i, j, edge, level);
      // In a saddle cell take the crossing nearest to where the line came in.
      if (crossing && (!exit_point || distance(*crossing, line.back()) < distance(*exit_point, line.back()))) {
        exit_point = crossing;
        edge_out = edge;
      }
    }
    if (!exit_point) return line;
    line.push_back(*exit_point);
    const int ni = i + neighbour_di[edge_out];
    const int nj = j + neighbour_dj[edge_out];
    if (ni < 0 || nj < 0 || ni + 1 >= field.columns || nj + 1 >= field.rows) {
      exit_cell = j * field.columns + i;
      exit_edge = edge_out;
      return line;
    }
    i = ni;
    j = nj;
    entry = opposite_edge[edge_out];
  }
  return line;
}

}  // namespace

std::vector<std::vector<PixelPoint>> trace_isolines(const SampledField& field, double level) {
  std::vector<std::vector<PixelPoint>> lines;
  if (field.columns < 2 || field.rows < 2) return lines;
  // The border edges in the order lines start from: top, left, right, bottom.
  struct BorderEdge {
    int i, j, edge;
  };
  std::vector<BorderEdge> border;
  for (int i = 0; i + 1 < field.columns; ++i) border.push_back({i, 0, 0});
  for (int j = 0; j + 1 < field.rows; ++j) border.push_back({0, j, 3});
  for (int j = 0; j + 1 < field.rows; ++j) border.push_back({field.columns - 2, j, 1});
  for (int i = 0; i + 1 < field.columns; ++i) border.push_back({i, field.rows - 2, 2});
  std::vector<std::pair<int, int>> used;  // (cell, edge) of the ends already followed
  const auto is_used = [&](int cell, int edge) {
    return std::find(used.begin(), used.end(), std::pair{cell, edge}) != used.end();
  };
  for (const BorderEdge& b : border) {
    const int cell = b.j * field.columns + b.i;
    if (is_used(cell, b.edge)) continue;
    const auto crossing = edge_crossing(field, b.i, b.j, b.edge, level);
    if (!crossing) continue;
    int exit_cell = -1;
    int exit_edge = -1;
    auto line = follow(field, level, b.i, b.j, b.edge, *crossing, exit_cell, exit_edge);
    used.push_back({cell, b.edge});
    if (exit_cell >= 0) used.push_back({exit_cell, exit_edge});
    if (line.size() >= 2) lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<std::vector<PixelPoint>> trace_isoline(const SampledField& field, double level, double near_x) {
  if (field.columns < 2 || field.rows < 2) return std::nullopt;
  int start = -1;
  double best = 0.0;
  for (int i = 0; i + 1 < field.columns; ++i) {
    const auto crossing = edge_crossing(field, i, 0, 0, level);
    if (crossing && (start < 0 || std::fabs(crossing->x - near_x) < best)) {
      start = i;
      best = std::fabs(crossing->x - near_x);
    }
  }
  if (start < 0) return std::nullopt;

  std::vector<PixelPoint> line{*edge_crossing(field, start, 0, 0, level)};
  int i = start;
  int j = 0;
  int entry = 0;
  const int limit = 4 * field.columns * field.rows;  // a closed loop cannot run forever
  for (int steps = 0; steps < limit; ++steps) {
    std::optional<PixelPoint> exit_point;
    int exit_edge = -1;
    for (int edge = 0; edge < 4; ++edge) {
      if (edge == entry) continue;
      const auto crossing = edge_crossing(field, i, j, edge, level);
      // In a saddle cell take the crossing nearest to where the line came in.
      if (crossing && (!exit_point || distance(*crossing, line.back()) < distance(*exit_point, line.back()))) {
        exit_point = crossing;
        exit_edge = edge;
      }
    }
    if (!exit_point) break;
    line.push_back(*exit_point);
    i += neighbour_di[exit_edge];
    j += neighbour_dj[exit_edge];
    entry = opposite_edge[exit_edge];
    if (i < 0 || j < 0 || i + 1 >= field.columns || j + 1 >= field.rows) break;
  }
  return line;
}

std::vector<PixelPoint> cut_at_rectangle(const std::vector<PixelPoint>& line, double x0, double y0, double x1,
                                         double y1) {
  const auto inside = [&](PixelPoint p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
  std::vector<PixelPoint> kept;
  for (const PixelPoint& point : line) {
    if (!inside(point)) {
      kept.push_back(point);
      continue;
    }
    if (kept.empty()) return {point};
    // Walk back along the last segment to the rectangle's edge.
    const PixelPoint outside = kept.back();
    double lo = 0.0;
    double hi = 1.0;
    for (int k = 0; k < 40; ++k) {
      const double mid = (lo + hi) / 2.0;
      const PixelPoint p{outside.x + mid * (point.x - outside.x), outside.y + mid * (point.y - outside.y)};
      (inside(p) ? hi : lo) = mid;
    }
    kept.push_back({outside.x + hi * (point.x - outside.x), outside.y + hi * (point.y - outside.y)});
    return kept;
  }
  return kept;
}

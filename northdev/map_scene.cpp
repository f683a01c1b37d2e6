/*
 * Assembles the map as a vector scene. Both public functions start from the same base of outlines,
 * arrows and dealer's frame, then add their own lines and labels. Outlines and lines pass through
 * one clipping step that keeps the frame's inside clear; the arrows and the frame itself bypass
 * it.
 */
#include "northdev/map_scene.h"

#include "northdev/baked_map_lines.h"
#include "northdev/map_labels.h"
#include "northdev/map_layout.h"
#include "northdev/picture_format.h"

#include <algorithm>

namespace {

constexpr Rgb ink{0, 0, 0};
constexpr Rgb paper{255, 255, 255};
constexpr int arrow_head_length = 10;  // pixels along the shaft, as in the picture
constexpr int arrow_head_half = 4;     // rows above and below the shaft at the head's back

struct Rectangle {
  double x0, y0, x1, y1;
};

// The dealer's frame holds its own texts: lines under it are cut away, as
// the picture clears them.
constexpr Rectangle frame_inside{dealer_frame.x0 + 0.5, dealer_frame.y0 + 0.5, dealer_frame.x1 - 0.5,
                                 dealer_frame.y1 - 0.5};

// The part of segment a-b inside the rectangle, as parameters t0 <= t1 of
// a + t (b - a); none when it misses it (Liang and Barsky).
bool inside_span(ScenePoint a, ScenePoint b, const Rectangle& r, double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // One entry for each edge: left, right, top, bottom. A negative p means the segment runs inwards
  // across that edge, a positive one outwards; a negative q means a lies outside it.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
  for (int k = 0; k < 4; ++k) {
    // Parallel to this edge, so there is no crossing to divide for: the segment is either wholly
    // outside it or not limited by it.
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    // From (0, 320) to (200, 320) the left edge at 9.5 raises t0 to 0.0475 and the right edge at
    // 174.5 lowers t1 to 0.8725.
    const double t = q[k] / p[k];
    if (p[k] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  // Strict, so a segment that merely touches a corner counts as a miss and is not split.
  return t0 < t1;
}

// Adds the path with what lies inside the frame cut out.
void add_outside_frame(VectorScene& scene, const std::vector<ScenePoint>& points, bool thick) {
  // The run of points outside the frame gathered so far; empty while the path is inside.
  ScenePath piece{{}, thick, ink};
  const auto close_piece = [&] {
    // A lone point is dropped. That happens when a segment starts inside the frame: its first
    // point was put in the piece, but t0 is 0 and no second one follows.
    if (piece.points.size() >= 2) scene.paths.push_back(piece);
    piece.points.clear();
  };
  const auto at = [](ScenePoint a, ScenePoint b, double t) {
    return ScenePoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  };
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const ScenePoint a = points[k];
    const ScenePoint b = points[k + 1];
    if (piece.points.empty()) piece.points.push_back(a);
    double t0 = 0.0, t1 = 0.0;
    if (!inside_span(a, b, frame_inside, t0, t1)) {
      piece.points.push_back(b);
      continue;
    }
    if (t0 > 0.0) piece.points.push_back(at(a, b, t0));
    close_piece();
    // The segment comes out again, so a new piece starts at the exit point. If it ends inside, the
    // piece stays empty and the next segment starts one from its own first point.
    if (t1 < 1.0) piece.points = {at(a, b, t1), b};
  }
  close_piece();
  // A single point has no segment to clip, so it is added whole, even inside the frame.
  if (points.size() == 1) scene.paths.push_back({points, thick, ink});
}

std::vector<ScenePoint> to_scene(const std::vector<PixelPoint>& points) {
  std::vector<ScenePoint> out;
  out.reserve(points.size());
  for (const PixelPoint& p : points) out.push_back({p.x, p.y});
  return out;
}

void add_baked(VectorScene& scene, std::span<const BakedPath> paths) {
  const auto numbers = baked_line_points();
  for (const BakedPath& path : paths) {
    std::vector<ScenePoint> points;
    for (std::uint32_t k = 0; k < path.count; ++k) {
      // The table holds x and y in turn while first and count are in points: point 5 is at entries
      // 10 and 11.
      const std::size_t at = (static_cast<std::size_t>(path.first) + k) * 2;
      // A path that runs past the table's end keeps the points read so far.
      if (at + 1 >= numbers.size()) break;
      points.push_back({static_cast<double>(numbers[at]) / baked_point_scale,
                        static_cast<double>(numbers[at + 1]) / baked_point_scale});
    }
    add_outside_frame(scene, points, path.thick);
  }
}

void add_arrow_path(VectorScene& scene, const ArrowLine& arrow) {
  const double y = arrow.y;
  // Steps from the tip back towards the tail: the arrow with its tip at 53 has its head's back at
  // 63, the one at 620 at 610.
  const double back = arrow.tip < arrow.tail ? arrow_head_length : -arrow_head_length;
  scene.paths.push_back({{{static_cast<double>(arrow.tail), y}, {static_cast<double>(arrow.tip), y}}, false, ink});
  scene.paths.push_back({{{arrow.tip + back, y - arrow_head_half},
                          {static_cast<double>(arrow.tip), y},
                          {arrow.tip + back, y + arrow_head_half}},
                         false,
                         ink});
}

// What both maps share: paper, arrows, the dealer's frame and its lines.
VectorScene map_frame_scene() {
  VectorScene scene;
  scene.width = picture_width;
  scene.height = picture_height;
  scene.paper = paper;
  scene.text_ink = ink;
  add_baked(scene, baked_outline_paths());
  add_arrow_path(scene, subtract_arrow);
  add_arrow_path(scene, add_arrow);
  SceneFrame dealer{dealer_frame, {}};
  for (const FrameLine& line : frame_lines) {
    // Each text's box takes the frame's full width, 9 to 175, but only its own rows.
    dealer.lines.push_back({line.text, {dealer_frame.x0, line.y0, dealer_frame.x1, line.y1}});
  }
  scene.frames.push_back(dealer);
  return scene;
}

}  // namespace

VectorScene stored_map_scene() {
  VectorScene scene = map_frame_scene();
  add_baked(scene, baked_stored_lines());
  const auto labels = deviation_map_labels();
  scene.labels.insert(scene.labels.begin(), labels.begin(), labels.end());
  // The signature is not among deviation_map_labels, so it is added here.
  scene.labels.push_back({signature_box.text, signature_box.box});
  return scene;
}

VectorScene year_map_scene(const YearMap& map) {
  VectorScene scene = map_frame_scene();
  // These lines are clipped like the baked ones, so the dealer's texts stay clear at any date.
  for (const MapPath& line : map.paths) add_outside_frame(scene, to_scene(line.points), line.thick);
  const auto labels = year_map_labels(map);
  scene.labels.insert(scene.labels.begin(), labels.begin(), labels.end());
  return scene;
}

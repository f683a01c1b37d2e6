#include "northdev/year_map.h"

#include "northdev/baked_map_parts.h"
#include "northdev/baked_text.h"
#include "northdev/isolines.h"
#include "northdev/map_layout.h"
#include "northdev/map_projection.h"
#include "northdev/picture_format.h"
#include "northdev/text_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int coarse_step = 4;         // pixels between field evaluations; the rest is interpolated
constexpr int level_step = 2;          // degrees between lines, as on the 1990 map
constexpr double candidate_gap = 1.5;  // pixels along a line between the places tried for its label
constexpr int wiped = 1;               // pixels cleared round a label
constexpr int clearance = 2;           // pixels round a label that must hold no other line
// Between a label and another text: across, a figure's width, so that side by
// side they never read as one ("8" beside "July 2026" as "8July"); up and down
// a little more than between lines.
constexpr int text_gap_across = 6;
constexpr int text_gap_down = 3;

struct Box {
  int x0, y0, x1, y1;
};

Box grown(const Box& b, int by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }
bool overlap(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// The declination over the frame from the top of the lines down: the field is
// evaluated every coarse_step pixels and interpolated bilinearly between, which
// keeps a map well under a second; the field changes by far less than a degree
// across a few pixels.
SampledField sample_declination(const FieldModel& model, double decimal_year) {
  const int columns = picture_width / coarse_step + 2;
  const int rows = (picture_height - line_top) / coarse_step + 2;
  std::vector<double> coarse(static_cast<std::size_t>(columns * rows));
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const GeoPoint where =
          pixel_to_geo({static_cast<double>(i * coarse_step), static_cast<double>(line_top + j * coarse_step)});
      FieldComponents components;
      field_components_geodetic(model, {where.latitude, where.longitude, 0.0}, decimal_year, components);
      coarse[static_cast<std::size_t>(j * columns + i)] = declination_of(components);
    }
  }
  SampledField field;
  field.x0 = 0.0;
  field.y0 = line_top;
  field.step = 1.0;
  field.columns = picture_width;
  field.rows = picture_height - line_top;
  field.values.resize(static_cast<std::size_t>(field.columns * field.rows));
  for (int y = 0; y < field.rows; ++y) {
    const int j = y / coarse_step;
    const double fy = static_cast<double>(y % coarse_step) / coarse_step;
    for (int x = 0; x < field.columns; ++x) {
      const int i = x / coarse_step;
      const double fx = static_cast<double>(x % coarse_step) / coarse_step;
      const auto at = [&](int di, int dj) { return coarse[static_cast<std::size_t>((j + dj) * columns + i + di)]; };
      const double top = at(0, 0) + fx * (at(1, 0) - at(0, 0));
      const double bottom = at(0, 1) + fx * (at(1, 1) - at(0, 1));
      field.values[static_cast<std::size_t>(y * field.columns + x)] = top + fy * (bottom - top);
    }
  }
  return field;
}

// Points along the line every `gap` pixels, from its end back to its start.
std::vector<PixelPoint> points_from_end(const std::vector<PixelPoint>& line, double gap) {
  std::vector<PixelPoint> points;
  if (line.empty()) return points;
  points.push_back(line.back());
  double walked = 0.0;  // arc length from the end to the segment's far point
  double next = gap;
  for (std::size_t k = line.size() - 1; k > 0; --k) {
    const PixelPoint a = line[k];
    const PixelPoint b = line[k - 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    for (; next <= walked + length; next += gap) {
      const double t = (next - walked) / length;
      points.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
    walked += length;
  }
  return points;
}

bool any_ink(const InkBitmap& bitmap, const Box& box) {
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      if (ink_at(bitmap, x, y)) return true;
    }
  }
  return false;
}

// Ink of `all` in the box that is not the line's own.
bool other_ink(const InkBitmap& all, const InkBitmap& own, const Box& box) {
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      if (ink_at(all, x, y) && !ink_at(own, x, y)) return true;
    }
  }
  return false;
}

void lay_text(InkBitmap& map, const TextImage& text, const Box& box, double threshold) {
  clear_rectangle(map, box.x0 - wiped, box.y0 - wiped, box.x1 + wiped, box.y1 + wiped);
  place_text(map, text, box.x0, box.y0, box.x1, box.y1, threshold);
}

struct Signature {
  std::string text;
  TextImage image;
  Box box;
};

// The month and year set as the 1990 signature is: at its letters' size and
// proportions, on its baseline, ending where it ends.
std::optional<Signature> set_signature(const MapDate& date) {
  const auto reference = baked_text(signature_box.text);
  Signature signature;
  signature.text = std::string(month_names[static_cast<std::size_t>(date.month - 1)]) + " " + std::to_string(date.year);
  const auto image = baked_text(signature.text);
  if (!reference || !image) return std::nullopt;
  signature.image = *image;
  const double sx = static_cast<double>(signature_box.x1 - signature_box.x0 + 1) / reference->width;
  const double sy = static_cast<double>(signature_box.y1 - signature_box.y0 + 1) / reference->height;
  const int width = std::max(1, static_cast<int>(std::lround(image->width * sx)));
  const int height = std::max(1, static_cast<int>(std::lround(image->height * sy)));
  const int baseline = signature_box.y0 + static_cast<int>(std::lround(reference->baseline * sy));
  const int y0 = baseline - static_cast<int>(std::lround(image->baseline * sy));
  signature.box = {signature_box.x1 - width + 1, y0, signature_box.x1, std::min(picture_height - 1, y0 + height - 1)};
  return signature;
}

}  // namespace

std::optional<YearMap> draw_year_map(const FieldModel& model, const MapDate& date) {
  if (date.month < 1 || date.month > 12) return std::nullopt;
  const double decimal_year = decimal_year_of(date.year, date.month, date.day);
  if (decimal_year < model_first_year(model) || decimal_year > model_last_year(model)) return std::nullopt;

  YearMap map;
  InkBitmap cleared;
  InkBitmap lettering;
  if (!packed_ink_plane_to_bitmap(baked_outline_plane(), map.ink) ||
      !packed_ink_plane_to_bitmap(baked_cleared_plane(), cleared) ||
      !packed_ink_plane_to_bitmap(baked_lettering_plane(), lettering)) {
    return std::nullopt;
  }
  const auto signature = set_signature(date);
  const auto zero = baked_text(top_zero.text);
  if (!signature || !zero) return std::nullopt;
  map.signature = signature->text;
  map.signature_box[0] = signature->box.x0;
  map.signature_box[1] = signature->box.y0;
  map.signature_box[2] = signature->box.x1;
  map.signature_box[3] = signature->box.y1;

  // What a label must keep clear of besides lines and labels: the texts and
  // the frame, and the arrows above the lines.
  InkBitmap texts = cleared;
  for (const Box& b : {Box{top_zero.x0, top_zero.y0, top_zero.x1, top_zero.y1}, signature->box}) {
    for (int y = b.y0 - wiped; y <= b.y1 + wiped; ++y) {
      for (int x = b.x0 - wiped; x <= b.x1 + wiped; ++x) set_ink(texts, x, y, true);
    }
  }

  const SampledField field = sample_declination(model, decimal_year);
  const auto [lowest, highest] = std::minmax_element(field.values.begin(), field.values.end());
  struct Line {
    int level;
    std::vector<PixelPoint> points;
    InkBitmap own;
    bool labelled = false;
  };
  std::vector<Line> lines;
  InkBitmap all_lines = make_bitmap(picture_width, picture_height);
  const int first_level = static_cast<int>(std::ceil(*lowest / level_step)) * level_step;
  for (int level = first_level; level <= *highest; level += level_step) {
    for (auto& points : trace_isolines(field, level)) {
      Line line{level, std::move(points), make_bitmap(picture_width, picture_height)};
      const int thickness = level == 0 ? 2 : 1;  // the zero line twice as thick
      draw_polyline(line.own, line.points, thickness);
      draw_polyline(all_lines, line.points, thickness);
      lines.push_back(std::move(line));
    }
  }

  std::vector<Box> taken;
  std::vector<std::pair<TextImage, Box>> to_lay;
  for (Line& line : lines) {
    const std::string text = std::to_string(std::abs(line.level));
    const auto figures = baked_text(text);
    if (!figures) return std::nullopt;
    const int width = text_width_at(*figures, label_height, figure_x_scale);
    const std::size_t placed_count = map.figures.size();
    for (const PixelPoint& p : points_from_end(line.points, candidate_gap)) {
      const int x0 = static_cast<int>(std::lround(p.x - (width - 1) / 2.0));
      const int y0 = static_cast<int>(std::lround(p.y)) - label_height / 2;
      const Box box{x0, y0, x0 + width - 1, y0 + label_height - 1};
      const Box wipe = grown(box, wiped);
      const Box keep = grown(box, clearance);
      const Box apart{box.x0 - text_gap_across, box.y0 - text_gap_down, box.x1 + text_gap_across,
                      box.y1 + text_gap_down};
      if (wipe.x0 < 0 || wipe.x1 >= picture_width || wipe.y0 < line_top || wipe.y1 >= picture_height) continue;
      if (any_ink(texts, apart) || other_ink(all_lines, line.own, keep)) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const Box& t) { return overlap(grown(t, wiped), apart); })) {
        continue;
      }
      taken.push_back(box);
      to_lay.push_back({*figures, box});
      map.figures.push_back({line.level, text, box.x0, box.y0, box.x1, box.y1, p});
      break;
    }
    line.labelled = map.figures.size() > placed_count;
  }

  // A line with no room for its figures is a sliver along the frame's edge,
  // outside the states: it is left off rather than shown unlabelled.
  for (const Line& line : lines) {
    if (!line.labelled) continue;
    draw_polyline(map.ink, line.points, line.level == 0 ? 2 : 1);
    map.paths.push_back({line.points, line.level == 0});
  }
  for (const auto& [figures, box] : to_lay) lay_text(map.ink, figures, box, 0.5);
  lay_over(map.ink, cleared, lettering);
  lay_text(map.ink, *zero, {top_zero.x0, top_zero.y0, top_zero.x1, top_zero.y1}, small_text_threshold + 0.1);
  lay_text(map.ink, signature->image, signature->box, small_text_threshold + 0.1);
  draw_arrow(map.ink, subtract_arrow.tail, subtract_arrow.tip, subtract_arrow.y);
  draw_arrow(map.ink, add_arrow.tail, add_arrow.tip, add_arrow.y);
  return map;
}

std::vector<MapLabel> year_map_labels(const YearMap& map) {
  std::vector<MapLabel> labels;
  for (const TextBox& box : {title_box, subtract_caption, add_caption, top_zero}) {
    labels.push_back({box.text, box.x0, box.y0, box.x1, box.y1});
  }
  for (const PlacedFigures& f : map.figures) labels.push_back({f.text, f.x0, f.y0, f.x1, f.y1});
  labels.push_back(
      {map.signature, map.signature_box[0], map.signature_box[1], map.signature_box[2], map.signature_box[3]});
  return labels;
}

std::vector<std::uint8_t> year_map_rgba(const YearMap& map) {
  Picture picture;
  picture.header = deviation_map_header();
  picture.planes = bitmap_to_planes(map.ink);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(picture_width) * picture_height * 4, 0);
  picture_to_rgba(picture, rgba);
  return rgba;
}

#include "northdev/year_map.h"

#include "northdev/baked_map_parts.h"
#include "northdev/baked_text.h"
#include "northdev/declination_sampling.h"
#include "northdev/isolines.h"
#include "northdev/map_layout.h"
#include "northdev/map_projection.h"
#include "northdev/picture_format.h"
#include "northdev/text_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int level_step = 2;          // degrees between lines, as on the 1990 map
constexpr double candidate_gap = 1.5;  // pixels along a line between the places tried for its label
constexpr int wiped = 1;               // pixels cleared round a label
constexpr int clearance = 2;           // pixels round a label that must hold no other line
// Between a label and another text: across, a figure's width, so that side by
// side they never read as one ("8" beside "July 2026" as "8July"); up and down
// a little more than between lines.
constexpr int text_gap_across = 6;
constexpr int text_gap_down = 3;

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

bool any_ink(const InkBitmap& bitmap, const PixelBox& box) {
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      if (ink_at(bitmap, x, y)) return true;
    }
  }
  return false;
}

// Ink of `all` in the box that is not the line's own.
bool other_ink(const InkBitmap& all, const InkBitmap& own, const PixelBox& box) {
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      if (ink_at(all, x, y) && !ink_at(own, x, y)) return true;
    }
  }
  return false;
}

void lay_text(InkBitmap& map, const TextImage& text, const PixelBox& box, double threshold) {
  const PixelBox wipe = grown(box, wiped);
  clear_rectangle(map, wipe.x0, wipe.y0, wipe.x1, wipe.y1);
  place_text(map, text, box.x0, box.y0, box.x1, box.y1, threshold);
}

struct Signature {
  MapLabel label;
  TextImage image;
};

// The month and year set as the 1990 signature is: at its letters' size and
// proportions, on its baseline, ending where it ends.
std::optional<Signature> set_signature(const MapDate& date) {
  const auto reference = baked_text(signature_box.text);
  Signature signature;
  signature.label.text =
      std::string(month_names[static_cast<std::size_t>(date.month - 1)]) + " " + std::to_string(date.year);
  const auto image = baked_text(signature.label.text);
  if (!reference || !image) return std::nullopt;
  signature.image = *image;
  const PixelBox& stored = signature_box.box;
  const double sx = static_cast<double>(stored.x1 - stored.x0 + 1) / reference->width;
  const double sy = static_cast<double>(stored.y1 - stored.y0 + 1) / reference->height;
  const int width = std::max(1, static_cast<int>(std::lround(image->width * sx)));
  const int height = std::max(1, static_cast<int>(std::lround(image->height * sy)));
  const int baseline = stored.y0 + static_cast<int>(std::lround(reference->baseline * sy));
  const int y0 = baseline - static_cast<int>(std::lround(image->baseline * sy));
  signature.label.box = {stored.x1 - width + 1, y0, stored.x1, std::min(picture_height - 1, y0 + height - 1)};
  return signature;
}

// One line of equal declination.
struct Line {
  int level;
  std::vector<PixelPoint> points;
  bool labelled = false;
};

// Trace: every line at a multiple of level_step within the field's range.
struct TracedLines {
  std::vector<Line> lines;
  InkBitmap all;  // every line's ink together
};

int line_thickness(int level) { return level == 0 ? 2 : 1; }  // the zero line twice as thick

TracedLines trace_lines(const SampledField& field) {
  TracedLines traced;
  traced.all = make_bitmap(picture_width, picture_height);
  const auto [lowest, highest] = std::minmax_element(field.values.begin(), field.values.end());
  const int first_level = static_cast<int>(std::ceil(*lowest / level_step)) * level_step;
  for (int level = first_level; level <= *highest; level += level_step) {
    for (auto& points : trace_isolines(field, level)) {
      Line line{level, std::move(points)};
      draw_polyline(traced.all, line.points, line_thickness(level));
      traced.lines.push_back(std::move(line));
    }
  }
  return traced;
}

// Place: each line's figures at the first place from its end where they touch
// no other line, no text (`texts`) and no figures placed before.
struct Placed {
  PlacedFigures figures;
  TextImage image;
};

// The rows a line's ink takes, within the frame.
std::pair<int, int> line_rows(const Line& line) {
  int top = picture_height;
  int bottom = -1;
  for (const PixelPoint& p : line.points) {
    const int y = static_cast<int>(std::lround(p.y));
    top = std::min(top, y);
    bottom = std::max(bottom, y + line_thickness(line.level) - 1);
  }
  return {std::max(0, top), std::min(picture_height - 1, bottom)};
}

std::optional<std::vector<Placed>> place_figures(TracedLines& traced, const InkBitmap& texts) {
  std::vector<Placed> placed;
  // The ink of the line at hand alone, drawn for it and wiped after it.
  InkBitmap own = make_bitmap(picture_width, picture_height);
  std::vector<std::pair<int, TextImage>> set_figures;  // by level, each set once
  for (Line& line : traced.lines) {
    const std::string text = std::to_string(std::abs(line.level));
    auto known = std::find_if(set_figures.begin(), set_figures.end(),
                              [&](const auto& f) { return f.first == std::abs(line.level); });
    if (known == set_figures.end()) {
      auto image = baked_text(text);
      if (!image) return std::nullopt;
      set_figures.emplace_back(std::abs(line.level), std::move(*image));
      known = set_figures.end() - 1;
    }
    const TextImage* figures = &known->second;
    draw_polyline(own, line.points, line_thickness(line.level));
    const auto [top, bottom] = line_rows(line);
    const auto wipe_own = [&, top = top, bottom = bottom] {
      if (bottom >= top) {
        std::fill(own.ink.begin() + static_cast<std::ptrdiff_t>(top) * picture_width,
                  own.ink.begin() + static_cast<std::ptrdiff_t>(bottom + 1) * picture_width, 0);
      }
    };
    const int width = text_width_at(*figures, label_height, figure_x_scale);
    for (const PixelPoint& p : points_from_end(line.points, candidate_gap)) {
      const int x0 = static_cast<int>(std::lround(p.x - (width - 1) / 2.0));
      const int y0 = static_cast<int>(std::lround(p.y)) - label_height / 2;
      const PixelBox box{x0, y0, x0 + width - 1, y0 + label_height - 1};
      const PixelBox wipe = grown(box, wiped);
      const PixelBox apart = grown(box, text_gap_across, text_gap_down);
      if (wipe.x0 < 0 || wipe.x1 >= picture_width || wipe.y0 < line_top || wipe.y1 >= picture_height) continue;
      if (any_ink(texts, apart) || other_ink(traced.all, own, grown(box, clearance))) continue;
      if (std::any_of(placed.begin(), placed.end(),
                      [&](const Placed& q) { return overlap(grown(q.figures.label.box, wiped), apart); })) {
        continue;
      }
      placed.push_back({{line.level, {text, box}, p}, *figures});
      line.labelled = true;
      break;
    }
    wipe_own();
  }
  return placed;
}

// Compose: the labelled lines (a line with no room for its figures is a sliver
// along the frame's edge, outside the states: it is left off rather than shown
// unlabelled), their figures, the lettering, the top 0, the signature and the
// arrows over the outline.
void compose(YearMap& map, const TracedLines& traced, const std::vector<Placed>& placed, const InkBitmap& cleared,
             const InkBitmap& lettering, const TextImage& zero, const Signature& signature) {
  for (const Line& line : traced.lines) {
    if (!line.labelled) continue;
    draw_polyline(map.ink, line.points, line_thickness(line.level));
    map.paths.push_back({line.points, line.level == 0});
  }
  for (const Placed& p : placed) lay_text(map.ink, p.image, p.figures.label.box, 0.5);
  lay_over(map.ink, cleared, lettering);
  lay_text(map.ink, zero, top_zero.box, small_text_threshold + 0.1);
  lay_text(map.ink, signature.image, signature.label.box, small_text_threshold + 0.1);
  draw_arrow(map.ink, subtract_arrow.tail, subtract_arrow.tip, subtract_arrow.y);
  draw_arrow(map.ink, add_arrow.tail, add_arrow.tip, add_arrow.y);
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
  map.signature = signature->label;

  // What a label must keep clear of besides lines and labels: the texts and
  // the frame, and the arrows above the lines.
  InkBitmap texts = cleared;
  for (const PixelBox& b : {top_zero.box, signature->label.box}) {
    const PixelBox wipe = grown(b, wiped);
    for (int y = wipe.y0; y <= wipe.y1; ++y) {
      for (int x = wipe.x0; x <= wipe.x1; ++x) set_ink(texts, x, y, true);
    }
  }

  const SampledField field = sample_declination(model, decimal_year);
  if (field.values.empty()) return std::nullopt;
  TracedLines traced = trace_lines(field);
  const auto placed = place_figures(traced, texts);
  if (!placed) return std::nullopt;
  for (const Placed& p : *placed) map.figures.push_back(p.figures);
  compose(map, traced, *placed, cleared, lettering, *zero, *signature);
  return map;
}

std::vector<MapLabel> year_map_labels(const YearMap& map) {
  std::vector<MapLabel> labels;
  for (const TextBox& box : {title_box, subtract_caption, add_caption, top_zero}) labels.push_back({box.text, box.box});
  for (const PlacedFigures& f : map.figures) labels.push_back(f.label);
  labels.push_back(map.signature);
  return labels;
}

std::vector<std::uint8_t> year_map_rgba(const YearMap& map) {
  if (map.ink.width == picture_width && map.ink.height == picture_height) {
    // Every pixel black (colour 0) or white (colour 15), as the planes would say.
    const PictureHeader header = deviation_map_header();
    const auto ink = colour_rgba(header, 0);
    const auto paper = colour_rgba(header, 15);
    std::vector<std::uint8_t> rgba(map.ink.ink.size() * 4);
    auto out = rgba.begin();
    for (const std::uint8_t pixel : map.ink.ink) {
      const auto& colour = pixel ? ink : paper;
      out = std::copy(colour.begin(), colour.end(), out);
    }
    return rgba;
  }
  Picture picture;
  picture.header = deviation_map_header();
  picture.planes = bitmap_to_planes(map.ink);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(picture_width) * picture_height * 4, 0);
  picture_to_rgba(picture, rgba);
  return rgba;
}

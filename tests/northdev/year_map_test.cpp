// The map of another date: each line's figures stand on that line and clear
// of every other line, label and text, and the parts that do not change with
// the date are the stored map's own.

#include "northdev/year_map.h"
#include "geomag/built_in_models.h"
#include "northdev/declination_sampling.h"
#include "northdev/deviation_map_block.h"
#include "northdev/isolines.h"
#include "northdev/map_projection.h"
#include "northdev/picture_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

double declination_at(double x, double y, double decimal_year) {
  const GeoPoint where = pixel_to_geo({x, y});
  const FieldResult field = evaluate_field(igrf14_model(), {where.latitude, where.longitude, 0.0}, decimal_year);
  EXPECT_EQ(field.status, FieldStatus::ok);
  return field.elements.declination_deg;
}

struct Box {
  int x0, y0, x1, y1;
};
bool overlap(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }
Box box_of(const MapLabel& label) { return {label.box.x0, label.box.y0, label.box.x1, label.box.y1}; }

class YearMapAt : public ::testing::TestWithParam<MapDate> {};

TEST_P(YearMapAt, EachLabelSitsOnItsOwnLineAndClearOfEverythingElse) {
  const MapDate date = GetParam();
  const double year = decimal_year_of(date.year, date.month, date.day);
  const auto map = draw_year_map(igrf14_model(), date);
  ASSERT_TRUE(map.has_value());
  ASSERT_GE(map->figures.size(), 12U);

  // The map's fixed texts, from the stored map's layout.
  const Box texts[] = {{206, 3, 472, 23},  {81, 33, 311, 47},  {406, 33, 580, 47},
                       {354, 46, 360, 57}, {9, 302, 175, 346}, box_of(map->signature)};
  for (std::size_t k = 0; k < map->figures.size(); ++k) {
    const Box f = box_of(map->figures[k].label);
    const int level = map->figures[k].level;
    const std::string& figures = map->figures[k].label.text;
    const std::string where = figures + " at (" + std::to_string(f.x0) + ", " + std::to_string(f.y0) + ")";
    EXPECT_EQ(figures, std::to_string(std::abs(level))) << where;
    EXPECT_EQ(level % 2, 0) << where;
    EXPECT_EQ(f.y1 - f.y0 + 1, 12) << where;
    EXPECT_TRUE(f.x0 >= 0 && f.x1 < 640 && f.y0 >= 56 && f.y1 < 350) << where;

    // The field at the label's centre is the label's value, nearer it than
    // the neighbouring lines' (within half the map's step)...
    const double centre = declination_at((f.x0 + f.x1) / 2.0, (f.y0 + f.y1) / 2.0, year);
    EXPECT_LT(std::fabs(centre - level), 1.0) << where << ": " << centre;
    // ...and no other line passes through it: nowhere in its box does the
    // field reach the next level either way.
    for (int y = f.y0 - 1; y <= f.y1 + 1; y += 2) {
      for (int x = f.x0 - 1; x <= f.x1 + 1; x += 2) {
        const double d = declination_at(x, y, year);
        ASSERT_TRUE(d > level - 2 && d < level + 2) << where << ": " << d << " at (" << x << ", " << y << ")";
      }
    }

    // Clear of the texts and of the other labels, with room for a figure
    // between side by side texts so that they never read as one.
    const Box apart{f.x0 - 5, f.y0 - 1, f.x1 + 5, f.y1 + 1};
    for (const Box& text : texts) EXPECT_FALSE(overlap(apart, text)) << where;
    for (std::size_t other = k + 1; other < map->figures.size(); ++other) {
      const MapLabel& g = map->figures[other].label;
      EXPECT_FALSE(overlap(apart, box_of(g))) << where << " and " << g.text;
    }
  }

  // Every value between the north-west and the north-east of the states is
  // on the map (Cape Flattery and West Quoddy Head).
  const GeoPoint west{48.38, -124.72};
  const GeoPoint east{44.82, -66.95};
  const PixelPoint w = geo_to_pixel(west);
  const PixelPoint e = geo_to_pixel(east);
  const double west_value = declination_at(w.x, w.y, year);
  const double east_value = declination_at(e.x, e.y, year);
  std::set<int> labelled;
  for (const PlacedFigures& f : map->figures) labelled.insert(f.level);
  for (int level = -30; level <= 30; level += 2) {
    if (level > east_value && level < west_value) {
      EXPECT_TRUE(labelled.count(level)) << level;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, YearMapAt,
                         ::testing::Values(MapDate{1900, 1, 1}, MapDate{1945, 6, 15}, MapDate{1990, 10, 1},
                                           MapDate{2026, 1, 1}, MapDate{2030, 1, 1}),
                         [](const auto& param_info) {
                           return std::to_string(param_info.param.year) + "_" + std::to_string(param_info.param.month);
                         });

TEST(YearMap, SignsWithTheMonthAndYearWhereTheStoredMapSigns) {
  const auto july = draw_year_map(igrf14_model(), {2026, 7, 1});
  ASSERT_TRUE(july.has_value());
  EXPECT_EQ(july->signature.text, "July 2026");
  EXPECT_EQ(july->signature.box.x1, 624) << "ends where October 1990 ends";
  EXPECT_GE(july->signature.box.y0, 320);
  EXPECT_LE(july->signature.box.y1, 349);
  const auto september = draw_year_map(igrf14_model(), {1905, 9, 30});
  ASSERT_TRUE(september.has_value());
  EXPECT_EQ(september->signature.text, "September 1905");
  EXPECT_LT(september->signature.box.x0, july->signature.box.x0) << "a longer month reaches further left";

  const auto labels = year_map_labels(*july);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front().text, "TO FIND TRUE NORTH");
  EXPECT_EQ(labels.back().text, "July 2026");
}

TEST(YearMap, RefusesDatesOutsideTheModel) {
  EXPECT_FALSE(draw_year_map(igrf14_model(), {1899, 12, 31}).has_value());
  EXPECT_FALSE(draw_year_map(igrf14_model(), {2030, 1, 2}).has_value());
  EXPECT_FALSE(draw_year_map(igrf14_model(), {2026, 13, 1}).has_value());
}

// The field as the maps were first drawn: the model evaluated on its own at
// every node of the frame, 4 pixels apart, and bilinear between the nodes.
SampledField field_at_every_node(double decimal_year) {
  constexpr int step = 4;
  constexpr int top = 56;
  const int columns = 640 / step + 2;
  const int rows = (350 - top) / step + 2;
  std::vector<double> nodes;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const GeoPoint where = pixel_to_geo({static_cast<double>(i * step), static_cast<double>(top + j * step)});
      FieldComponents components;
      field_components_geodetic(igrf14_model(), {where.latitude, where.longitude, 0.0}, decimal_year, components);
      nodes.push_back(declination_of(components));
    }
  }
  SampledField field{0.0, top, 1.0, 640, 350 - top, {}};
  for (int y = 0; y < field.rows; ++y) {
    for (int x = 0; x < field.columns; ++x) {
      const auto at = [&](int i, int j) { return nodes[static_cast<std::size_t>(j * columns + i)]; };
      const int i = x / step, j = y / step;
      const double fx = (x % step) / double(step), fy = (y % step) / double(step);
      const double upper = at(i, j) + fx * (at(i + 1, j) - at(i, j));
      const double lower = at(i, j + 1) + fx * (at(i + 1, j + 1) - at(i, j + 1));
      field.values.push_back(upper + fy * (lower - upper));
    }
  }
  return field;
}

double distance_to_segment(PixelPoint p, PixelPoint a, PixelPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far the farthest point of any line of `lines` is from the nearest line of `others`.
double farthest_from(const std::vector<std::vector<PixelPoint>>& lines,
                     const std::vector<std::vector<PixelPoint>>& others) {
  double farthest = 0.0;
  for (const auto& line : lines) {
    for (const PixelPoint& p : line) {
      double nearest = 1e9;
      for (const auto& other : others) {
        for (std::size_t k = 0; k + 1 < other.size(); ++k) {
          nearest = std::min(nearest, distance_to_segment(p, other[k], other[k + 1]));
        }
        if (other.size() == 1) nearest = std::min(nearest, std::hypot(p.x - other[0].x, p.y - other[0].y));
      }
      farthest = std::max(farthest, nearest);
    }
  }
  return farthest;
}

// The map's field comes from a grid of latitudes and longitudes (each
// latitude's Legendre functions and each longitude's sines and cosines once):
// its lines stand within a pixel of those of the model evaluated at every node.
TEST(YearMap, TheLinesStandWithinAPixelOfTheFieldAtEveryNode) {
  for (const MapDate date : {MapDate{2026, 1, 1}, MapDate{1900, 1, 1}, MapDate{1990, 10, 1}, MapDate{2030, 1, 1}}) {
    const double year = decimal_year_of(date.year, date.month, date.day);
    const SampledField sampled = sample_declination(igrf14_model(), year);
    const SampledField reference = field_at_every_node(year);
    ASSERT_EQ(sampled.values.size(), reference.values.size());
    double largest = 0.0;
    int lines = 0;
    for (int level = -30; level <= 30; level += 2) {
      const auto drawn = trace_isolines(sampled, level);
      const auto expected = trace_isolines(reference, level);
      ASSERT_EQ(drawn.empty(), expected.empty()) << date.year << ": " << level;
      largest = std::max({largest, farthest_from(drawn, expected), farthest_from(expected, drawn)});
      lines += static_cast<int>(drawn.size());
    }
    EXPECT_GT(lines, 12) << date.year;
    EXPECT_LE(largest, 1.0) << date.year;
    std::printf("%d-%02d-%02d: %d lines, the largest movement %.3f pixels\n", date.year, date.month, date.day, lines,
                largest);
  }
  EXPECT_TRUE(sample_declination(igrf14_model(), 2030.5).values.empty());
}

// The title, captions and arrows above the lines and the maker's frame are
// baked from the same drawing as the stored picture: pixel for pixel the same.
TEST(YearMap, FixedPartsAreTheStoredMapsPixels) {
  Picture stored;
  ASSERT_EQ(read_picture(deviation_map_block(), stored), PictureFault::none);
  const auto map = draw_year_map(igrf14_model(), {2026, 1, 1});
  ASSERT_TRUE(map.has_value());
  const auto drawn = [&](int x, int y) { return map->ink.ink[static_cast<std::size_t>(y * 640 + x)]; };
  int differing = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool above_lines = y < 45;
      const bool frame = x >= 9 && x <= 175 && y >= 302 && y <= 346;
      if ((above_lines || frame) && drawn(x, y) != (pixel_colour(stored, x, y) == 0)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);

  // In colour too: there each pixel shows as the stored map's does.
  std::vector<std::uint8_t> stored_rgba(640 * 350 * 4);
  picture_to_rgba(stored, stored_rgba);
  const std::vector<std::uint8_t> rgba = year_map_rgba(*map);
  ASSERT_EQ(rgba.size(), stored_rgba.size());
  int differing_colours = 0;
  for (std::size_t k = 0; k < 640 * 45 * 4; ++k) differing_colours += rgba[k] != stored_rgba[k];
  EXPECT_EQ(differing_colours, 0);
}

}  // namespace

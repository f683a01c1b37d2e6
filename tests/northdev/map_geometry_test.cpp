/*
 * Checks the geometry behind the map in three independent parts: turning places into pixels and
 * back, tracing lines of equal value through a sampled grid and cutting them at a label's box, and
 * drawing ink that is then packed into bit planes. Apart from the landmarks, the inputs are small
 * made-up shapes whose results can be worked out by hand.
 */
#include "northdev/ink_bitmap.h"
#include "northdev/isolines.h"
#include "northdev/map_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MapProjection, PlacesLandmarksAndInvertsExactly) {
  struct Case {
    const char* place;
    GeoPoint geo;
    double x, y;  // where the map shows it, pixels; y < 0 is not checked
    double tolerance;
  };
  // The outline spans about x 77 to 588 and y 100 to 327.
  const Case cases[] = {
      {"projection origin", {37.5, -99.71}, 305.7, 221.1, 1e-9},
      {"tip of Florida", {25.12, -80.9}, 521.0, 320.0, 4.0},
      {"Cape Mendocino, west end", {40.44, -124.41}, 77.0, -1.0, 2.0},
      {"West Quoddy Head, east end", {44.82, -66.95}, 588.0, -1.0, 2.0},
      {"Cape Flattery, top", {48.38, -124.72}, 100.0, 100.0, 3.0},
  };
  for (const Case& c : cases) {
    const PixelPoint p = geo_to_pixel(c.geo);
    EXPECT_NEAR(p.x, c.x, c.tolerance) << c.place;
    if (c.y >= 0.0) {
      EXPECT_NEAR(p.y, c.y, c.tolerance) << c.place;
    }
    // The inverse gets the computed pixel, not the one in the table, so the round trip must hold
    // to 1e-9 even where the landmark itself is allowed 4 pixels.
    const GeoPoint back = pixel_to_geo(p);
    EXPECT_NEAR(back.latitude, c.geo.latitude, 1e-9) << c.place;
    EXPECT_NEAR(back.longitude, c.geo.longitude, 1e-9) << c.place;
  }
}

SampledField make_field(int columns, int rows, double (*f)(double, double)) {
  // The grid starts at x = 0, y = 10 with a spacing of 1. Values go in row by row, so sample (i,
  // j) is at j * columns + i.
  SampledField field{0.0, 10.0, 1.0, columns, rows, {}};
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) field.values.push_back(f(i, 10.0 + j));
  }
  return field;
}

TEST(Isolines, FollowsALevelFromTheTopToWhereItLeaves) {
  // Value = x: the level 12.5 is the column x = 12.5 all the way down.
  const SampledField columns = make_field(30, 20, [](double x, double) { return x; });
  const auto straight = trace_isoline(columns, 12.5, 0.0);
  ASSERT_TRUE(straight.has_value());
  EXPECT_NEAR(straight->front().x, 12.5, 1e-9);
  EXPECT_NEAR(straight->front().y, 10.0, 1e-9);
  // Twenty rows from y = 10 end at y = 29.
  EXPECT_NEAR(straight->back().y, 29.0, 1e-9);
  for (const PixelPoint& p : *straight) EXPECT_NEAR(p.x, 12.5, 1e-9);

  // Value = x + y: a diagonal leaving by the left edge.
  const SampledField diagonal = make_field(30, 30, [](double x, double y) { return x + y; });
  const auto slanted = trace_isoline(diagonal, 30.0, 0.0);
  ASSERT_TRUE(slanted.has_value());
  // On the top row y is 10, so x + y = 30 gives x = 20; the line then reaches x = 0 at y = 30,
  // before the last row at 39.
  EXPECT_NEAR(slanted->front().x, 20.0, 1e-9);
  EXPECT_NEAR(slanted->back().x, 0.0, 1e-9);
  for (const PixelPoint& p : *slanted) EXPECT_NEAR(p.x + p.y, 30.0, 1e-9);

  // Two crossings of the top row: the one nearest the hint is followed.
  const SampledField valley = make_field(40, 10, [](double x, double) { return std::fabs(x - 20.0); });
  // The level 5.5 crosses at 14.5 and 25.5. Hint 30 is 4.5 from the right one; hint 3 is 11.5 from
  // the left one.
  EXPECT_NEAR(trace_isoline(valley, 5.5, 30.0)->front().x, 25.5, 1e-9);
  EXPECT_NEAR(trace_isoline(valley, 5.5, 3.0)->front().x, 14.5, 1e-9);
  EXPECT_FALSE(trace_isoline(columns, 99.0, 0.0).has_value()) << "a level the field never reaches";
}

TEST(Isolines, CutsALineAtTheEdgeOfItsLabel) {
  const std::vector<PixelPoint> line{{0, 0}, {10, 10}, {20, 20}, {30, 30}};
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
    PixelPoint end;
    std::size_t points;
  };
  // The points kept are those before the box plus the crossing: entering at (15, 15) leaves (0,
  // 0), (10, 10) and the cut, so 3. A line that starts inside keeps its first point alone.
  const Case cases[] = {
      {"enters through the top", 10, 15, 40, 40, {15, 15}, 3},
      {"enters through the left", 25, 0, 40, 40, {25, 25}, 4},
      {"starts inside", -5, -5, 5, 5, {0, 0}, 1},
      {"never enters", 100, 100, 110, 110, {30, 30}, 4},
  };
  for (const Case& c : cases) {
    const auto cut = cut_at_rectangle(line, c.x0, c.y0, c.x1, c.y1);
    // Must stop on a wrong count, since back() on an empty result is undefined.
    ASSERT_EQ(cut.size(), c.points) << c.name;
    EXPECT_NEAR(cut.back().x, c.end.x, 1e-6) << c.name;
    EXPECT_NEAR(cut.back().y, c.end.y, 1e-6) << c.name;
  }
}

TEST(InkBitmap, LinesArrowsAndPlanes) {
  InkBitmap bitmap = make_bitmap(640, 350);
  draw_line(bitmap, {10, 5}, {10, 9}, 2);
  for (int y = 5; y <= 9; ++y) EXPECT_TRUE(ink_at(bitmap, 10, y) && ink_at(bitmap, 11, y)) << y;
  EXPECT_FALSE(ink_at(bitmap, 12, 7));
  draw_line(bitmap, {-50, -50}, {700, 400}, 1);  // clipped, not a crash
  // Shaft from x = 100 to the tip at x = 60 on row 20. The long diagonal misses the pixels
  // expected white below: at x = 59 it is near row 15, at x = 90 on row 34.
  draw_arrow(bitmap, 100, 60, 20);
  EXPECT_TRUE(ink_at(bitmap, 60, 20));
  EXPECT_FALSE(ink_at(bitmap, 59, 20));
  EXPECT_TRUE(ink_at(bitmap, 70, 16) && ink_at(bitmap, 70, 24));
  EXPECT_FALSE(ink_at(bitmap, 90, 19));

  const auto planes = bitmap_to_planes(bitmap);
  // A row of 640 pixels takes 80 bytes, and 350 rows make 28000 bytes a plane. The size is
  // asserted because the loop indexes into all four planes.
  ASSERT_EQ(planes.size(), 4U * 28000U);
  // Pixel (10, 5) is ink: bit 7 - 10 % 8 of byte 5 * 80 + 1, clear in all planes.
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(planes[k * 28000 + 5 * 80 + 1] & 0x20, 0) << "plane " << k;
    EXPECT_EQ(planes[k * 28000 + 5 * 80 + 1] & 0x80, 0x80) << "plane " << k << ", pixel 8 is white";
  }
}

}  // namespace

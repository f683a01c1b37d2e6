// The field the stored 1990 map is drawn from: the built-in model's 1990 and
// 1995 columns, as the generator samples it.

#include "geomag/built_in_models.h"
#include "geomag/field_model.h"
#include "northdev/map_projection.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Decimal year: 0.8 of twelve months is 9.6, so the date falls in October, between the model's
// 1990 and 1995 columns.
constexpr double october_1990 = 1990.8;

// A status other than ok is recorded as a test failure but does not stop the call, so the returned
// angle means something only when that expectation held.
double declination_degrees(const FieldModel& model, double latitude, double longitude, double year) {
  FieldComponents components;
  EXPECT_EQ(field_components_geodetic(model, {latitude, longitude, 0.0}, year, components), FieldStatus::ok);
  return declination_of(components);
}

TEST(FieldModel, DeclinationAtKnownPlacesInOctober1990) {
  const FieldModel& model = igrf14_model();
  // The definitive models of 1990 and 1995 go to degree 10.
  const auto column_1990 = std::find(model.years.begin(), model.years.end(), 1990.0) - model.years.begin();
  // Must stop the test before column_1990 + 1 is used as an index. It also catches a missing 1990,
  // since std::find then gives the size of the list.
  ASSERT_LT(column_1990 + 1, static_cast<long>(model.years.size()));
  EXPECT_EQ(model.years[column_1990 + 1], 1995.0);
  EXPECT_EQ(model.column_degree[column_1990], 10);
  EXPECT_EQ(model.column_degree[column_1990 + 1], 10);
  struct Case {
    const char* place;
    double latitude, longitude;
    double declination;  // degrees, east positive
  };
  const Case cases[] = {
      {"Seattle", 47.61, -122.33, 19.85}, {"San Diego", 32.72, -117.16, 13.41}, {"Bangor", 44.80, -68.77, -18.43},
      {"Miami", 25.77, -80.19, -3.74},    {"New York", 40.71, -74.01, -12.94},  {"40 N 100 W", 40.0, -100.0, 8.34},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(declination_degrees(model, c.latitude, c.longitude, october_1990), c.declination, 0.05) << c.place;
  }
}

// Longitude between west and east where the declination is zero along a parallel.
double zero_longitude(const FieldModel& model, double latitude, double west, double east) {
  // Bisection: a positive declination at the midpoint moves the west bound there, anything else
  // the east bound. The zero must lie between the bounds, with positive values on its west side.
  // From -95 and -80 the first midpoint is -87.5, and fifty halvings bring 15 degrees down to
  // about 1e-14.
  for (int step = 0; step < 50; ++step) {
    const double mid = (west + east) / 2.0;
    (declination_degrees(model, latitude, mid, october_1990) > 0.0 ? west : east) = mid;
  }
  return (west + east) / 2.0;
}

TEST(FieldModel, ZeroLineCrossesLakeSuperiorAndThePanhandleCoast) {
  const FieldModel& model = igrf14_model();
  // East declination west of the zero line, west declination east of it.
  EXPECT_GT(declination_degrees(model, 47.5, -95.0, october_1990), 0.0);
  EXPECT_LT(declination_degrees(model, 47.5, -80.0, october_1990), 0.0);
  const double superior = zero_longitude(model, 47.5, -95.0, -80.0);
  EXPECT_GT(superior, -92.1) << "Lake Superior's west end";
  EXPECT_LT(superior, -84.5) << "Lake Superior's east end";
  // The signs at the ends are not checked first on this parallel. Without a zero between them the
  // bisection would run to -95 or -80, and both fail the limits below.
  const double panhandle = zero_longitude(model, 30.2, -95.0, -80.0);
  EXPECT_GT(panhandle, -87.6) << "Pensacola";
  EXPECT_LT(panhandle, -84.3) << "Apalachee Bay";
}

TEST(FieldModel, NorthwestAndNortheastExtremes) {
  const FieldModel& model = igrf14_model();
  EXPECT_NEAR(declination_degrees(model, 47.4, -120.5, october_1990), 20.0, 1.0) << "central Washington";
  EXPECT_NEAR(declination_degrees(model, 45.3, -69.2, october_1990), -18.0, 1.0) << "central Maine";
}

TEST(FieldModel, EveryLabelSitsOnItsLineOfEqualDeviation) {
  // With the map's projection, the field at each label's centre is the label's value.
  const FieldModel& model = igrf14_model();
  struct Label {
    int declination;
    double x, y;
  };
  // Signed values, east positive, so the labels on the west side of the map come first and fall by
  // 2 from 22 to -24.
  const Label labels[] = {
      {22, 20, 71},    {20, 20, 108},   {18, 17, 148},   {16, 26, 197},   {14, 58, 249},   {12, 162, 288},
      {10, 206, 326},  {8, 277, 343},   {6, 338, 335},   {4, 393, 342},   {2, 433, 338},   {0, 472, 333},
      {-2, 516, 342},  {-4, 507, 286},  {-6, 530, 270},  {-8, 549, 249},  {-10, 566, 230}, {-12, 577, 211},
      {-14, 595, 193}, {-16, 595, 169}, {-18, 596, 142}, {-20, 596, 115}, {-22, 597, 94},  {-24, 598, 67},
  };
  for (const Label& l : labels) {
    const GeoPoint at = pixel_to_geo({l.x, l.y});
    // Neighbouring labels differ by 2 degrees, so a margin of 0.5 cannot accept a label that sits
    // on the next line.
    EXPECT_NEAR(declination_degrees(model, at.latitude, at.longitude, october_1990), l.declination, 0.5)
        << "label " << l.declination << " at " << l.x << "," << l.y;
  }
}

}  // namespace

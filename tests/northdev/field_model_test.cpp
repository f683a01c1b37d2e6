/*
 * Checks a field model read from a coefficient text, and the declinations worked out from it.
 * Tests of the real data each load the file named by NORTHDEV_MODEL_FILE afresh, then compare
 * declinations with known places, the course of the zero line and the map's labels, whose pixels
 * are first turned back into latitude and longitude. The last test needs no file: it hands short
 * texts straight to the reader.
 */
#include "tools/mapgen/field_model.h"
#include "tools/mapgen/map_projection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr double october_1990 = 1990.8;

// A file that cannot be opened leaves the text empty, which the reader refuses. The failure is
// recorded without ending the test, and the caller goes on with a default model.
FieldModel load_model() {
  std::ifstream in(NORTHDEV_MODEL_FILE);
  std::stringstream text;
  text << in.rdbuf();
  const auto model = read_field_model(text.str());
  if (!model) ADD_FAILURE() << "cannot read " << NORTHDEV_MODEL_FILE;
  return model.value_or(FieldModel{});
}

TEST(FieldModel, DeclinationAtKnownPlacesInOctober1990) {
  const FieldModel model = load_model();
  ASSERT_EQ(model.degree, 10);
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
  // Each step halves the interval and keeps the half with the change of sign, which needs positive
  // declination at the west end and negative at the east end. Fifty steps take 15 degrees to about
  // the precision of a double at these longitudes.
  for (int step = 0; step < 50; ++step) {
    const double mid = (west + east) / 2.0;
    (declination_degrees(model, latitude, mid, october_1990) > 0.0 ? west : east) = mid;
  }
  return (west + east) / 2.0;
}

TEST(FieldModel, ZeroLineCrossesLakeSuperiorAndThePanhandleCoast) {
  const FieldModel model = load_model();
  // East declination west of the zero line, west declination east of it.
  EXPECT_GT(declination_degrees(model, 47.5, -95.0, october_1990), 0.0);
  EXPECT_LT(declination_degrees(model, 47.5, -80.0, october_1990), 0.0);
  const double superior = zero_longitude(model, 47.5, -95.0, -80.0);
  EXPECT_GT(superior, -92.1) << "Lake Superior's west end";
  EXPECT_LT(superior, -84.5) << "Lake Superior's east end";
  const double panhandle = zero_longitude(model, 30.2, -95.0, -80.0);
  EXPECT_GT(panhandle, -87.6) << "Pensacola";
  EXPECT_LT(panhandle, -84.3) << "Apalachee Bay";
}

TEST(FieldModel, NorthwestAndNortheastExtremes) {
  const FieldModel model = load_model();
  EXPECT_NEAR(declination_degrees(model, 47.4, -120.5, october_1990), 20.0, 1.0) << "central Washington";
  EXPECT_NEAR(declination_degrees(model, 45.3, -69.2, october_1990), -18.0, 1.0) << "central Maine";
}

TEST(FieldModel, EveryLabelSitsOnItsLineOfEqualDeviation) {
  // With the map's projection, the field at each label's centre is the label's value.
  const FieldModel model = load_model();
  struct Label {
    int declination;
    double x, y;
  };
  const Label labels[] = {
      {22, 20, 71},    {20, 20, 108},   {18, 17, 148},   {16, 26, 197},   {14, 58, 249},   {12, 162, 288},
      {10, 206, 326},  {8, 277, 343},   {6, 338, 335},   {4, 393, 342},   {2, 433, 338},   {0, 472, 333},
      {-2, 516, 342},  {-4, 507, 286},  {-6, 530, 270},  {-8, 549, 249},  {-10, 566, 230}, {-12, 577, 211},
      {-14, 595, 193}, {-16, 595, 169}, {-18, 596, 142}, {-20, 596, 115}, {-22, 597, 94},  {-24, 598, 67},
  };
  for (const Label& l : labels) {
    const GeoPoint at = pixel_to_geo({l.x, l.y});
    // The expected value is signed, east positive, and 0.5 is a quarter of the 2-degree step
    // between labels.
    EXPECT_NEAR(declination_degrees(model, at.latitude, at.longitude, october_1990), l.declination, 0.5)
        << "label " << l.declination << " at " << l.x << "," << l.y;
  }
}

TEST(FieldModel, MalformedCoefficientTextsAreRefused) {
  // In order: no text, no coefficients, one value instead of two, an unknown letter, an order
  // above its degree, an h of order 0, degree 14, a value too many, a letter inside a number, and
  // degree 0.
  const char* const texts[] = {
      "",
      "# only a comment\n",
      "g 1 0 -29775\n",
      "x 1 0 1 2\n",
      "g 1 2 1 2\n",
      "h 1 0 1 2\n",
      "g 14 0 1 2\n",
      "g 1 0 -29775 -29692 7\n",
      "g 1 0 -297x5 -29692\n",
      "g 0 0 1 2\n",
  };
  for (const char* text : texts) EXPECT_FALSE(read_field_model(text).has_value()) << '"' << text << '"';
  // The accepted counterpart: all three coefficients of degree 1, two values each, with a comment
  // after the data on a line. Both values of each are equal, so the date does not change the
  // field.
  const auto model = read_field_model("g 1 0 -30000 -30000  # dipole\ng 1 1 0 0\nh 1 1 0 0\n");
  ASSERT_TRUE(model.has_value());
  // A pure axial dipole points at the geographic pole everywhere.
  EXPECT_NEAR(declination_degrees(*model, 40.0, -100.0, october_1990), 0.0, 1e-9);
}

}  // namespace

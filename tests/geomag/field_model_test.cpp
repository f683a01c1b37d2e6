/*
 * Compares the built-in IGRF-14 magnetic field with published check values, another model's table
 * and its own internal relations. Two entry points are exercised: field_components_geocentric
 * takes colatitude, longitude and radius and fills a north, east and down vector through its last
 * argument, while evaluate_field takes geodetic latitude, longitude and height and returns a
 * status with the derived elements. A status goes with each evaluation, because a date outside the
 * model is refused and gives no field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "geomag/built_in_models.h"
#include "geomag/field_model.h"

namespace {

TEST(Igrf14, SpansTheCenturyAndIsNamed) {
  const FieldModel& model = igrf14_model();
  EXPECT_STREQ(model_name(model), "IGRF-14");
  EXPECT_EQ(model_first_year(model), 1900.0);
  EXPECT_EQ(model_last_year(model), 2030.0);
  // Columns five years apart from 1900 to 2030 make (2030 - 1900) / 5 + 1 = 27.
  EXPECT_EQ(model.years.size(), 27u);
  EXPECT_EQ(model.max_degree, 13);
}

TEST(Igrf14, MeetsThePublishedGeocentricCheckValues) {
  struct Case {
    double year, colatitude, longitude, radius;
    double x, y, z;  // nT, geocentric
  };
  // Colatitude counts from the north pole, so 175 is latitude -85, where the field points up and z
  // is negative. The years fall on multiples of five, the model's column dates, so interpolation
  // plays no part in these values.
  const Case cases[] = {
      {1900, 175, -150, 6300, -5072.93, 10620.34, -67233.55}, {1915, 155, -120, 6350, 14692.62, 12387.97, -59640.81},
      {1930, 135, -90, 6400, 23925.47, 10358.94, -30640.98},  {1945, 115, -60, 6450, 23642.86, -200.29, -7607.92},
      {1960, 95, -30, 6500, 23647.00, -9302.27, -3610.73},    {1975, 75, 0, 6550, 30050.59, -3367.82, 6332.69},
      {1990, 55, 30, 6600, 25224.81, 1058.25, 30965.61},      {2005, 35, 60, 6650, 14718.37, 2842.99, 46050.88},
      {2020, 15, 90, 6700, 3734.07, 1294.17, 50833.13},       {2025, 90, 45, 6900, 25587.26, -826.43, -7422.32},
  };
  for (const Case& c : cases) {
    FieldComponents field;
    ASSERT_EQ(field_components_geocentric(igrf14_model(), {c.colatitude, c.longitude, c.radius}, c.year, field),
              FieldStatus::ok);
    EXPECT_NEAR(field.north_nt, c.x, 0.1) << c.year;
    EXPECT_NEAR(field.east_nt, c.y, 0.1) << c.year;
    EXPECT_NEAR(field.down_nt, c.z, 0.1) << c.year;
  }
}

// The official test points of another model of the same field: they check
// the geodetic frame, the heights and the signs, to the two models' agreement.
TEST(Igrf14, AgreesWithTheWorldModelTestTable) {
  std::ifstream in(GEOMAG_WMM_TABLE);
  ASSERT_TRUE(in) << GEOMAG_WMM_TABLE;
  std::string line;
  int points = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    double year, height, latitude, longitude, x, y, z, h, f, inclination, declination;
    // The row's order is year, height, then latitude and longitude, unlike the site's below; a
    // short or non-numeric row ends the test instead of comparing leftovers.
    ASSERT_TRUE(fields >> year >> height >> latitude >> longitude >> x >> y >> z >> h >> f >> inclination >>
                declination)
        << line;
    const FieldResult result = evaluate_field(igrf14_model(), {latitude, longitude, height}, year);
    ASSERT_EQ(result.status, FieldStatus::ok) << line;
    const FieldElements& e = result.elements;
    // Angles get their own limits: 15 nT across a horizontal field of 10000 nT already turns the
    // declination by 0.086 degrees.
    EXPECT_NEAR(e.declination_deg, declination, 0.1) << line;
    EXPECT_NEAR(e.inclination_deg, inclination, 0.05) << line;
    // The two models differ here by up to about 15 nanotesla.
    EXPECT_NEAR(e.north_nt, x, 25.0) << line;
    EXPECT_NEAR(e.east_nt, y, 25.0) << line;
    EXPECT_NEAR(e.down_nt, z, 25.0) << line;
    EXPECT_NEAR(e.horizontal_nt, h, 25.0) << line;
    EXPECT_NEAR(e.total_nt, f, 25.0) << line;
    ++points;
  }
  // Without this count an empty or shortened table would pass, as the loop would check fewer rows
  // or none.
  EXPECT_EQ(points, 12);
}

TEST(Igrf14, ElementsAreConsistentWithTheComponents) {
  const FieldResult result = evaluate_field(igrf14_model(), {39.74, -104.99, 1.6}, 2026.0);  // Denver
  ASSERT_EQ(result.status, FieldStatus::ok);
  const FieldElements& e = result.elements;
  EXPECT_NEAR(e.horizontal_nt, std::hypot(e.north_nt, e.east_nt), 0.01);
  EXPECT_NEAR(e.total_nt, std::hypot(e.horizontal_nt, e.down_nt), 0.01);
  // East is the first argument, so the angle runs clockwise from north and is positive to the
  // east.
  EXPECT_NEAR(e.declination_deg, std::atan2(e.east_nt, e.north_nt) * 180.0 / std::numbers::pi, 1e-4);
  // The relations above could also hold for a wrong field; these bounds tie it to the real dip and
  // eastward declination at the site.
  EXPECT_GT(e.inclination_deg, 60.0);
  EXPECT_GT(e.declination_deg, 7.0);
  EXPECT_LT(e.declination_deg, 8.5);
}

TEST(Igrf14, PolesAndTheDateLineGiveFiniteFields) {
  // At the poles the usual expansion divides by a sine of colatitude that is zero, and 540 degrees
  // is the 180 meridian after one more turn.
  const GeodeticSite sites[] = {{90, 0, 0}, {-90, 0, 0}, {89.9999999, 45, 0}, {0, 180, 0}, {0, -180, 0}, {10, 540, 0}};
  for (const GeodeticSite& site : sites) {
    const FieldResult result = evaluate_field(igrf14_model(), site, 2020.0);
    ASSERT_EQ(result.status, FieldStatus::ok);
    EXPECT_TRUE(std::isfinite(result.elements.declination_deg)) << site.latitude_deg << " " << site.longitude_deg;
    EXPECT_TRUE(std::isfinite(result.elements.total_nt)) << site.latitude_deg << " " << site.longitude_deg;
    // A field of zero is finite too, so a lower bound is needed to catch it.
    EXPECT_GT(result.elements.total_nt, 20000.0f);
  }
  EXPECT_NEAR(evaluate_field(igrf14_model(), {0, 180, 0}, 2020.0).elements.declination_deg,
              evaluate_field(igrf14_model(), {0, -180, 0}, 2020.0).elements.declination_deg, 1e-4);
}

TEST(Igrf14, DatesOutsideTheModelAreRefusedNeverExtrapolated) {
  const FieldModel& model = igrf14_model();
  struct Case {
    double year;
    FieldStatus status;
  };
  // Both end years belong to the model. NaN compares false with either bound, so it needs a
  // decided answer: it counts as before the model.
  const Case cases[] = {
      {1899.99, FieldStatus::date_before_model},
      {1900.0, FieldStatus::ok},
      {2030.0, FieldStatus::ok},
      {2030.01, FieldStatus::date_after_model},
      {-1e9, FieldStatus::date_before_model},
      {NAN, FieldStatus::date_before_model},
      {INFINITY, FieldStatus::date_after_model},
  };
  for (const Case& c : cases) {
    const FieldResult result = evaluate_field(model, {40, -100, 0}, c.year);
    EXPECT_EQ(result.status, c.status) << c.year;
    if (c.status != FieldStatus::ok) {
      EXPECT_EQ(result.elements.total_nt, 0.0f) << c.year;
    }
  }
  EXPECT_EQ(field_status_message(model, FieldStatus::date_after_model, 2031.0),
            "date 2031.00 is after the model's last year 2030.0");
  EXPECT_EQ(field_status_message(model, FieldStatus::date_before_model, 1899.5),
            "date 1899.50 is before the model's first year 1900.0");
  EXPECT_EQ(field_status_message(model, FieldStatus::ok, 2000.0), "");
}

TEST(Igrf14, ColumnDatesAreTakenExactlyAndBetweenThemLinearly) {
  // Halfway between two columns the components are the mean of the columns'.
  const FieldModel& model = igrf14_model();
  const GeocentricSite site{60, -100, 6371.2};
  FieldComponents a, b, mid;
  ASSERT_EQ(field_components_geocentric(model, site, 1990.0, a), FieldStatus::ok);
  ASSERT_EQ(field_components_geocentric(model, site, 1995.0, b), FieldStatus::ok);
  ASSERT_EQ(field_components_geocentric(model, site, 1992.5, mid), FieldStatus::ok);
  // The weight at 1992.5 is (1992.5 - 1990) / 5 = 0.5. Components are linear in the coefficients,
  // so they average; angles and total strength would not.
  EXPECT_NEAR(mid.north_nt, (a.north_nt + b.north_nt) / 2, 1e-6);
  EXPECT_NEAR(mid.east_nt, (a.east_nt + b.east_nt) / 2, 1e-6);
  EXPECT_NEAR(mid.down_nt, (a.down_nt + b.down_nt) / 2, 1e-6);
}

}  // namespace

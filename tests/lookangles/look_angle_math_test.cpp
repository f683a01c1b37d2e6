/*
 * Checks the look-angle arithmetic from typed degrees, minutes and seconds through to the column
 * texts. The first tests take the angle conversions and the dish-offset table alone. The later
 * ones pass sites into compute_look_angles and read the result as numbers or, through
 * angle_columns, as text. Fixed texts pin known sites, while a separate vector calculation checks
 * the same angles over both satellite catalogues. Longitudes count west as positive. Cases that
 * need an exact longitude fill SiteWorkingValues themselves, because the typed route adds a small
 * fixed amount to each angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "lookangles/angle_columns.h"
#include "lookangles/look_angle_math.h"
#include "lookangles/satellite_catalogue.h"

namespace {

// Latitude, then longitude, with north and west positive. A southern site in these tests carries
// its sign on the degrees, as in -0.5, 0, 0.
struct TypedAngles {
  float lat_d, lat_m, lat_s, lon_d, lon_m, lon_s;
};

// Both angles go through angle_from_dms, so sites built here carry its extra 0.11 second. The
// braces fill the fields by position, with the longitude given twice, in radians and then in
// degrees.
SiteWorkingValues site_from(const TypedAngles& typed, float declination) {
  const float latitude = angle_from_dms(typed.lat_d, typed.lat_m, typed.lat_s);
  const float longitude = angle_from_dms(typed.lon_d, typed.lon_m, typed.lon_s);
  return {degrees_to_radians(latitude), degrees_to_radians(longitude), longitude, declination};
}

// The extra is 0.11 / 3600 = 3.0556e-5 degree, added whatever the sign: -0.5 becomes -0.49996945,
// nearer to zero, and 0 0 0 becomes the bare extra. Typing -0.11 seconds cancels it.
TEST(AngleFromDms, SecondsAlwaysCarryTheEleventhOfASecond) {
  struct Case {
    float degrees, minutes, seconds;
    float expected;
  };
  const Case cases[] = {
      {40, 0, 0, 40.0000305f},   {33, 45, 0, 33.7500305f}, {84, 23, 0, 84.3833618f},    {143, 59, 59, 143.99975f},
      {144, 0, 0, 144.0000305f}, {0, 0, 0, 3.0555555e-5f}, {-0.5f, 0, 0, -0.49996945f}, {0, 0, -0.11f, 0.0f},
  };
  for (const Case& c : cases) {
    // EXPECT_FLOAT_EQ allows four float steps. Near 40 a step is about 3.8e-6, so the extra is
    // some eight steps there and cannot hide in the tolerance.
    EXPECT_FLOAT_EQ(angle_from_dms(c.degrees, c.minutes, c.seconds), c.expected)
        << c.degrees << " " << c.minutes << " " << c.seconds;
  }
  // A typed whole degree lies north (or west) of it, never on it.
  EXPECT_GT(angle_from_dms(40, 0, 0), 40.0f);
  // Equality is exact because the test of the latitude-zero limit further down types the same
  // three numbers and needs a latitude without any residue.
  EXPECT_EQ(angle_from_dms(0, 0, -0.11f), 0.0f);
}

TEST(DegreesToRadians, DividesByTheDegreeFactor) {
  EXPECT_FLOAT_EQ(degrees_to_radians(180), 3.14159265f);
  // 57.29578 is the number of degrees in a radian, so the quotient has to be 1.
  EXPECT_FLOAT_EQ(degrees_to_radians(57.29578f), 1.0f);
  EXPECT_FLOAT_EQ(degrees_to_radians(-0.5f), -0.00872665f);
}

// The typed value has to equal a table row exactly: 33 gives 5.4, while 33.5 and 74.999 give 0 and
// are neither cut, rounded nor interpolated. Zero, negative values and values above 75 give 0 too,
// so a result of 0 means that there is no row.
TEST(DishOffset, OnlyTypedWholeDegreesOneToSeventyFiveHaveARow) {
  struct Case {
    float typed_degrees;
    float expected;
  };
  const Case cases[] = {
      {33, 5.4f}, {33.5f, 0}, {0, 0},     {76, 0},    {80, 0},    {80.99f, 0},  {-0.5f, 0}, {1, 0.18f}, {2, 0.36f},
      {13, 2.3f}, {14, 2.5f}, {40, 6.3f}, {60, 8.2f}, {75, 8.8f}, {74.999f, 0}, {45, 6.9f}, {5, 0.9f},  {70, 8.6f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dish_offset_for_latitude(c.typed_degrees), c.expected) << c.typed_degrees;
  }
}

// The rows run up with latitude and never step back.
TEST(DishOffset, GrowsWithLatitudeFromTheFirstRow) {
  float previous = 0;
  for (int degrees = 1; degrees <= 75; ++degrees) {
    const float offset = dish_offset_for_latitude(float(degrees));
    // Equal neighbours pass. A gap in the table would return 0 and fail here as well as in the
    // next check.
    EXPECT_GE(offset, previous) << degrees;
    EXPECT_GT(offset, 0.0f) << degrees;
    previous = offset;
  }
  // The first row continues the steps of 0.18 that follow it.
  EXPECT_FLOAT_EQ(dish_offset_for_latitude(2) - dish_offset_for_latitude(1), 0.18f);
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits
// and underscores. The satellite is a longitude in degrees west.
struct ExampleCase {
  const char* label;
  TypedAngles typed;
  float declination;
  float satellite;
  bool has_look_angle;
  const char* elevation;
  const char* true_azimuth;
  const char* magnetic_azimuth;
};
// nullptr in a text: not stated for this site, not checked.
void PrintTo(const ExampleCase& c, std::ostream* out) { *out << c.label; }

class LookAngleExamples : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(LookAngleExamples, SevenCharacterTexts) {
  const ExampleCase& c = GetParam();
  const LookAngles angles = compute_look_angles(c.satellite, site_from(c.typed, c.declination));
  EXPECT_EQ(angles.has_look_angle, c.has_look_angle);
  // Besides skipping the check, the guard keeps a null pointer out of the string comparison, which
  // would be undefined.
  if (c.elevation) {
    EXPECT_EQ(angle_columns(angles).elevation, c.elevation);
  }
  if (c.true_azimuth) {
    EXPECT_EQ(angle_columns(angles).true_azimuth, c.true_azimuth);
  }
  if (c.magnetic_azimuth) {
    EXPECT_EQ(angle_columns(angles).magnetic_azimuth, c.magnetic_azimuth);
  }
}

const TypedAngles denver{40, 0, 0, 100, 0, 0};
const TypedAngles atlanta{33, 45, 0, 84, 23, 0};
// At 150 W the satellites at 69, 72 and 74 are 81, 78 and 76 degrees away and out of reach, while
// 82 is 68 away and in reach.
const TypedAngles alaska{60, 0, 0, 150, 0, 0};
const TypedAngles far_north{80, 0, 0, 100, 0, 0};
const TypedAngles just_south{-0.5f, 0, 0, 100, 0, 0};
// Typed as zeros, the latitude is still 3.0556e-5 north, so the ordinary formula applies. The
// azimuths fall just beside 90 and 270, and the second is cut to 269.99.
const TypedAngles equator{0, 0, 0, 100, 0, 0};

// The last two rows straddle the 75-degree limit: 144 0 0 is 75.00003 from the satellite at 69,
// and 143 59 59 is 74.99975. Without a look angle the three columns read NO, LOOK, ANGLE across
// the row.
INSTANTIATE_TEST_SUITE_P(
    Sites, LookAngleExamples,
    ::testing::Values(ExampleCase{"n40_w100_at_69", denver, 10, 69, true, " 33.824", " 136.93", " 146.93"},
                      ExampleCase{"n40_w100_at_101", denver, 10, 101, true, " 43.712", " 181.55", " 191.55"},
                      ExampleCase{"n40_w100_at_137", denver, 10, 137, true, " 30.208", " 229.53", " 239.53"},
                      ExampleCase{"atlanta_at_101", atlanta, -3, 101, true, " 46.887", " 208.24", " 205.24"},
                      ExampleCase{"n60_w150_at_69", alaska, 0, 69, false, "    NO", "  LOOK", "  ANGLE"},
                      ExampleCase{"n60_w150_at_72", alaska, 0, 72, false, "    NO", "  LOOK", "  ANGLE"},
                      ExampleCase{"n60_w150_at_74", alaska, 0, 74, false, "    NO", "  LOOK", "  ANGLE"},
                      ExampleCase{"n60_w150_at_82", alaska, 0, 82, true, " 2.1016", " 109.28", nullptr},
                      // Below the horizon: the elevation keeps its minus sign.
                      ExampleCase{"n80_w100_at_69", far_north, 0, 69, true, "-.13969", nullptr, nullptr},
                      ExampleCase{"n80_w100_at_137", far_north, 0, 137, true, "-.72747", nullptr, nullptr},
                      ExampleCase{"s05_w100_at_69", just_south, 0, 69, true, " 53.881", " 89.167", " 89.167"},
                      ExampleCase{"s05_w100_at_101", just_south, 0, 101, true, " 88.682", " 296.56", " 296.56"},
                      ExampleCase{"equator_w100_at_69", equator, 0, 69, true, nullptr, " 90.000", nullptr},
                      ExampleCase{"equator_w100_at_137", equator, 0, 137, true, nullptr, " 269.99", nullptr},
                      ExampleCase{"w144_at_69", {40, 0, 0, 144, 0, 0}, 0, 69, false, "    NO", "  LOOK", "  ANGLE"},
                      ExampleCase{"w143_59_59_at_69", {40, 0, 0, 143, 59, 59}, 0, 69, true, nullptr, nullptr, nullptr}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// The width is fixed, so the decimals shrink as the whole part grows: four after one digit, three
// after two, two after three. The first character is kept for the sign.
TEST(LookAngles, SevenCharacterTextsAreCutNotRounded) {
  // 2.1016047 keeps four decimals; 136.930862 keeps two, cut, not 136.94.
  const LookAngles low = compute_look_angles(82, site_from(alaska, 0));
  EXPECT_EQ(angle_columns(low).elevation.size(), 7u);
  const LookAngles east = compute_look_angles(69, site_from(denver, 10));
  EXPECT_EQ(angle_columns(east).true_azimuth, " 136.93");
  EXPECT_EQ(angle_columns(east).magnetic_azimuth.size(), 7u);
}

TEST(LookAngles, MagneticAzimuthIsTrueAzimuthPlusDeclinationUnfolded) {
  struct Case {
    float declination;
    float satellite;
  };
  const Case cases[] = {{10, 137}, {-3, 69}, {24.9f, 137}, {-24.9f, 69}, {0, 101}};
  for (const Case& c : cases) {
    const LookAngles angles = compute_look_angles(c.satellite, site_from(denver, c.declination));
    // The sum is formed in double and rounded to float once, which allows an exact comparison.
    EXPECT_EQ(angles.magnetic_azimuth, float(double(angles.true_azimuth) + double(c.declination))) << c.declination;
  }
  // West of true north plus an east declination passes 360 and stays there.
  const LookAngles south_west = compute_look_angles(101, site_from(just_south, 24.9f));
  EXPECT_GT(south_west.magnetic_azimuth, 320.0f);
  EXPECT_EQ(angle_columns(south_west).magnetic_azimuth, " 321.46");
}

TEST(LookAngles, SeventyFiveDegreesApartHasNoLookAngle) {
  struct Case {
    float site_longitude_deg;
    bool has_look_angle;
  };
  // The limit is strict and holds on both sides: 144 and -6 are exactly 75 degrees from 69 and get
  // nothing, while 143.99 and -5.99 are 74.99 away and get angles.
  const Case cases[] = {{144.0f, false}, {143.99f, true}, {-6.0f, false}, {-5.99f, true}, {69, true}};
  for (const Case& c : cases) {
    // Filled directly, because site_from would turn -6 into about -5.99997 and move that case
    // inside the limit.
    const SiteWorkingValues site{degrees_to_radians(40), degrees_to_radians(c.site_longitude_deg), c.site_longitude_deg,
                                 0};
    const LookAngles angles = compute_look_angles(69, site);
    EXPECT_EQ(angles.has_look_angle, c.has_look_angle) << c.site_longitude_deg;
    if (!c.has_look_angle) {
      EXPECT_EQ(angle_columns(angles).elevation, "    NO");
      EXPECT_EQ(angle_columns(angles).true_azimuth, "  LOOK");
      EXPECT_EQ(angle_columns(angles).magnetic_azimuth, "  ANGLE");
    }
  }
}

// Elevation (degrees, signed) and true azimuth (0..360) of a geostationary
// satellite from vectors in the site's east-north-up frame, radius ratio as
// the system's: a check of the stepwise formula from another direction.
struct Reference {
  double elevation, azimuth;
};
// The second argument is positive when the satellite lies west of the site. With lengths in Earth
// radii and the site on the zero meridian, latitude 40 and 0 apart give up = 4.06 and north =
// -4.25, so an elevation of about 43.7 and an azimuth of 180.
Reference reference_angles(double latitude_deg, double west_of_site_deg) {
  const double to_rad = std::numbers::pi / 180;
  const double phi = latitude_deg * to_rad;
  const double east_longitude = -west_of_site_deg * to_rad;
  const double orbit = 1 / 0.151256;
  // This is the satellite's position minus the site's, which is (cos phi, 0, sin phi). The three
  // lines below project it on the site's up, east and north directions.
  const double d[3] = {orbit * std::cos(east_longitude) - std::cos(phi), orbit * std::sin(east_longitude),
                       -std::sin(phi)};
  const double up = d[0] * std::cos(phi) + d[2] * std::sin(phi);
  const double east = d[1];
  const double north = -d[0] * std::sin(phi) + d[2] * std::cos(phi);
  double azimuth = std::atan2(east, north) / to_rad;
  // atan2 returns -180 to 180 clockwise from north, so due west arrives as -90 and becomes 270.
  if (azimuth < 0) azimuth += 360;
  // The horizontal length is never negative, which keeps the elevation within -90 to 90, and atan2
  // still gives 90 when that length is 0.
  return {std::atan2(up, std::hypot(east, north)) / to_rad, azimuth};
}

TEST(LookAngles, AgreeWithVectorGeometryForEverySatellite) {
  const TypedAngles sites[] = {denver,
                               atlanta,
                               alaska,
                               far_north,
                               just_south,
                               {25, 46, 0, 80, 12, 0},
                               {47, 36, 0, 122, 20, 0},
                               {5, 0, 0, 75, 0, 0},
                               {0, 30, 0, 180, 30, 0},
                               {-0.99f, 0, 0, 0, 0, 0}};
  for (const TypedAngles& typed : sites) {
    const SiteWorkingValues site = site_from(typed, 0);
    // The reference gets the converted latitude, extra included, so that both calculations
    // describe the same site.
    const double latitude = angle_from_dms(typed.lat_d, typed.lat_m, typed.lat_s);
    for (const Catalogue* table : {&c_band_catalogue, &ku_band_catalogue}) {
      for (const SatelliteEntry& entry : *table) {
        const LookAngles angles = compute_look_angles(entry.longitude_west, site);
        const double apart = double(entry.longitude_west) - double(site.longitude_deg);
        SCOPED_TRACE("site " + std::to_string(typed.lat_d) + " " + std::to_string(typed.lon_d) + ", satellite " +
                     std::to_string(entry.longitude_west));
        // The difference is taken as it stands, without wrapping round the globe. The assertion
        // ends the test at the first mismatch, before angles that may not exist are compared.
        ASSERT_EQ(angles.has_look_angle, std::fabs(apart) < 75);
        if (!angles.has_look_angle) continue;
        const Reference expected = reference_angles(latitude, apart);
        EXPECT_NEAR(angles.elevation, expected.elevation, 2e-3);
        EXPECT_NEAR(angles.true_azimuth, expected.azimuth, 2e-3);
      }
    }
  }
}

// Typed as 0 0 -0.11 the latitude is exactly 0: the azimuth takes its limit
// and the elevation is that of a site on the equator.
TEST(LookAngles, LatitudeExactlyZeroTakesTheLimit) {
  const SiteWorkingValues site = site_from({0, 0, -0.11f, 100, 0, 0}, 0);
  ASSERT_EQ(site.latitude_rad, 0.0f);
  struct Case {
    float satellite;
    const char* true_azimuth;
  };
  // The satellites 1 degree away give the same azimuths as those 31 and 37 away, so only the side
  // counts. A whole value is written without a point, unlike the 90.000 of the typed equator.
  for (const Case& c : {Case{69, " 90"}, Case{137, " 270"}, Case{99, " 90"}, Case{101, " 270"}}) {
    const LookAngles angles = compute_look_angles(c.satellite, site);
    EXPECT_TRUE(angles.has_look_angle);
    EXPECT_EQ(angle_columns(angles).true_azimuth, c.true_azimuth) << c.satellite;
    const Reference expected = reference_angles(0, double(c.satellite) - double(site.longitude_deg));
    EXPECT_NEAR(angles.elevation, expected.elevation, 2e-3) << c.satellite;
  }
}

// A satellite straight south: the elevation takes its limit, never 0 / 0.
TEST(LookAngles, SatelliteOnTheSiteMeridianTakesTheLimit) {
  struct Case {
    float latitude_deg;
    double expected_elevation;
  };
  const Case cases[] = {{40, reference_angles(40, 0).elevation}, {-0.5f, reference_angles(-0.5, 0).elevation}, {0, 90}};
  for (const Case& c : cases) {
    // Site and satellite both stand at longitude 0, so their difference is exactly zero. A site
    // from site_from would miss the meridian by the extra 0.11 second.
    const SiteWorkingValues site{degrees_to_radians(c.latitude_deg), 0, 0, 0};
    const LookAngles angles = compute_look_angles(0, site);
    SCOPED_TRACE(c.latitude_deg);
    EXPECT_TRUE(std::isfinite(angles.elevation));
    EXPECT_NEAR(angles.elevation, c.expected_elevation, 2e-3);
    EXPECT_NEAR(angles.true_azimuth, 180, 1e-4);
    // Neither letter may appear, which rules out a NaN in either case and also the NO of a missing
    // look angle.
    EXPECT_EQ(angle_columns(angles).elevation.find_first_of("nN"), std::string::npos);
  }
}

}  // namespace

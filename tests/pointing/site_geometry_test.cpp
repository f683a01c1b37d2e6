// Look angles and skew against a computation of their own: the site and the
// satellite as vectors in double precision, the dish's frame built from the
// line of sight, and the skew as the turn from the polarisation's place for
// a satellite on the site's own meridian.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "pointing/polar_mount.h"
#include "pointing/site_geometry.h"

namespace {

struct Vec {
  double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec unit(Vec a) {
  const double n = std::sqrt(dot(a, a));
  return {a.x / n, a.y / n, a.z / n};
}

constexpr double deg = std::numbers::pi / 180.0;

// WGS-84, the orbit radius as the satellite industry gives it.
Vec site_vector(double lat, double lon, double height_m) {
  const double a = 6378.137, f = 1 / 298.257223563, e2 = f * (2 - f);
  const double n = a / std::sqrt(1 - e2 * std::pow(std::sin(lat * deg), 2));
  const double h = height_m / 1000;
  return {(n + h) * std::cos(lat * deg) * std::cos(lon * deg), (n + h) * std::cos(lat * deg) * std::sin(lon * deg),
          (n * (1 - e2) + h) * std::sin(lat * deg)};
}
Vec satellite_vector(double lon) { return {42164.17 * std::cos(lon * deg), 42164.17 * std::sin(lon * deg), 0}; }

struct Expected {
  double elevation, azimuth, polarisation;  // polarisation: its angle in the dish's frame
};

Expected reckon(double lat, double lon, double height_m, double sat_lon) {
  const Vec site = site_vector(lat, lon, height_m);
  const Vec s = unit(satellite_vector(sat_lon) - site);
  // The local frame: up is the ellipsoid's normal; east and north across it.
  const Vec up{std::cos(lat * deg) * std::cos(lon * deg), std::cos(lat * deg) * std::sin(lon * deg),
               std::sin(lat * deg)};
  const Vec east = unit(cross(Vec{0, 0, 1}, up));
  const Vec north = cross(up, east);
  Expected e{};
  e.elevation = std::asin(dot(s, up)) / deg;
  e.azimuth = std::atan2(dot(s, east), dot(s, north)) / deg;
  if (e.azimuth < 0) e.azimuth += 360;
  // Behind the dish looking along s: "right" is s x up, the dish's "up" is
  // right x s. Clockwise from the dish's up towards its right is positive.
  const Vec right = unit(cross(s, up));
  const Vec dish_up = cross(right, s);
  const Vec axis{0, 0, 1};  // vertical polarisation: parallel to the earth's axis
  e.polarisation = std::atan2(dot(axis, right), dot(axis, dish_up)) / deg;
  return e;
}

double wrapped(double angle) {  // into -180..180
  angle = std::fmod(angle + 540.0, 360.0) - 180.0;
  return angle;
}

double expected_skew(double lat, double lon, double height_m, double sat_lon) {
  // The turn from where the LNB stands for a satellite on the site's meridian.
  return wrapped(reckon(lat, lon, height_m, sat_lon).polarisation - reckon(lat, lon, height_m, lon).polarisation);
}

// The program's figures are stored as float; 0.001 degrees is ten times
// tighter than the 0.01 they must keep.
constexpr double tolerance = 0.001;

struct Site {
  const char* where;
  double lat, lon, height_m;
};

constexpr Site sites[] = {
    {"Kansas", 40.5, -100.0, 0},         {"Sydney", -33.9, 151.2, 40},       {"London", 51.5, -0.1, 20},
    {"Sao Paulo", -23.55, -46.63, 760},  {"Fairbanks", 64.84, -147.72, 140}, {"Singapore", 1.35, 103.82, 15},
    {"Tokyo high", 35.68, 139.69, 2000}, {"Cape Town", -33.92, 18.42, 0},    {"Ushuaia", -54.8, -68.3, 0},
};

// Offsets of the satellite's longitude from the site's: on the meridian,
// either side near and far, and round the back of the earth (below the horizon).
constexpr double offsets[] = {0.0, 12.5, -12.5, 45.0, -60.0, 75.0, -81.0, 150.0, -170.0};

double normal_longitude(double lon) { return wrapped(lon); }

}  // namespace

TEST(SiteGeometry, AnglesAndSkewMatchTheVectorGeometryEverywhere) {
  double worst = 0;
  for (const Site& site : sites) {
    for (const double offset : offsets) {
      const double sat_lon = normal_longitude(site.lon + offset);
      SCOPED_TRACE(std::string(site.where) + ", satellite at " + std::to_string(sat_lon));
      const DishPointing got = point_dish({float(site.lat), float(site.lon), float(site.height_m)}, float(sat_lon));
      const Expected want = reckon(float(site.lat), float(site.lon), float(site.height_m), float(sat_lon));
      const double skew = expected_skew(float(site.lat), float(site.lon), float(site.height_m), float(sat_lon));
      EXPECT_NEAR(got.elevation, want.elevation, tolerance);
      EXPECT_NEAR(wrapped(got.azimuth_true - want.azimuth), 0.0, tolerance);
      EXPECT_NEAR(wrapped(got.skew - skew), 0.0, tolerance);
      EXPECT_GE(got.azimuth_true, 0.0f);
      EXPECT_LT(got.azimuth_true, 360.0f);
      worst = std::max({worst, std::fabs(got.elevation - want.elevation),
                        std::fabs(wrapped(got.azimuth_true - want.azimuth)), std::fabs(wrapped(got.skew - skew))});
    }
  }
  RecordProperty("worst_error_deg", std::to_string(worst));
  std::printf("worst difference from the vector geometry: %.6f degrees\n", worst);
}

TEST(SiteGeometry, SatelliteRoundTheBackIsBelowTheHorizon) {
  EXPECT_LT(point_dish({40.5f, -100.0f, 0.0f}, 60.0f).elevation, -45.0f);
  // 81 degrees of longitude away from the equator still sees it, low.
  EXPECT_GT(point_dish({0.0f, 0.0f, 0.0f}, 81.0f).elevation, 0.0f);
  // 80 degrees away at 40.5 north is past the edge, which is nearer there.
  EXPECT_LT(point_dish({40.5f, -100.0f, 0.0f}, -20.0f).elevation, 0.0f);
}

TEST(SiteGeometry, SkewTurnsClockwiseForASatelliteWestOfANorthernSite) {
  // From behind the dish looking south-west, the earth's axis leans to the
  // right of the vertical: the LNB turns clockwise, a positive skew; a
  // satellite to the east wants the other way, and one due south none.
  EXPECT_GT(point_dish({40.0f, -100.0f, 0.0f}, -130.0f).skew, 10.0f);
  EXPECT_LT(point_dish({40.0f, -100.0f, 0.0f}, -70.0f).skew, -10.0f);
  EXPECT_NEAR(point_dish({40.0f, -100.0f, 0.0f}, -100.0f).skew, 0.0f, 1e-4);
  // South of the equator the reference satellite is due north, and one to
  // the east of it leans the same way as a western one in the north.
  EXPECT_NEAR(point_dish({-33.9f, 151.2f, 0.0f}, 151.2f).skew, 0.0f, 1e-4);
  EXPECT_GT(point_dish({-33.9f, 151.2f, 0.0f}, 180.0f).skew, 10.0f);
  EXPECT_LT(point_dish({-33.9f, 151.2f, 0.0f}, 120.0f).skew, -10.0f);
}

// The declination angle as the tilt from the plane square to the earth's
// axis down to the arc on the site's meridian, from the vectors above.
double meridian_tilt(double lat, double lon, double height_m) {
  const Vec to_arc = unit(satellite_vector(lon) - site_vector(lat, lon, height_m));
  return std::fabs(std::asin(to_arc.z)) / deg;
}

TEST(SiteGeometry, PolarMountAimsAtTheArcOnTheMeridian) {
  struct Case {
    float lat, lon, height_m;
  };
  const Case cases[] = {{35, -100, 0}, {40.5f, -100, 0}, {25, -80, 0},   {48, -122, 0}, {-33.9f, 151.2f, 50},
                        {0, 10, 0},    {66.5f, 25, 200}, {-70, 5, 3000}, {10, 78, 900}, {55.7f, 37.6f, 150}};
  for (const Case& c : cases) {
    const PolarMount mount = polar_mount_for({c.lat, c.lon, c.height_m});
    EXPECT_FLOAT_EQ(mount.axis_elevation, std::fabs(c.lat)) << c.lat;
    EXPECT_NEAR(mount.declination_angle, meridian_tilt(c.lat, c.lon, c.height_m), 1e-4) << c.lat;
  }
  // At 35 N the ellipsoid gives 5.6253 degrees (worked out apart), the
  // sphere's atan(k sin(lat) / (1 - k cos(lat))) 5.6559.
  const float at_35 = polar_mount_for({35.0f, -100.0f, 0.0f}).declination_angle;
  EXPECT_NEAR(at_35, 5.6253f, 2e-4f);
  // South of the equator the same tilt, towards the north.
  EXPECT_FLOAT_EQ(polar_mount_for({-35.0f, -100.0f, 0.0f}).axis_elevation, 35.0f);
  EXPECT_FLOAT_EQ(polar_mount_for({-35.0f, -100.0f, 0.0f}).declination_angle, at_35);
  EXPECT_FLOAT_EQ(polar_mount_for({0.0f, 0.0f, 0.0f}).declination_angle, 0.0f);
  // At the pole the arc is the horizon's, seen from the polar radius a (1 - f).
  EXPECT_NEAR(polar_mount_for({90.0f, 0.0f, 0.0f}).declination_angle,
              std::atan(6378.137 * (1 - 1 / 298.257223563) / 42164.17) / deg, 1e-4);
}

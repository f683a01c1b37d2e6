// The sidereal angle and an inclined satellite's daily swing against
// figures worked out apart.
#include <gtest/gtest.h>

#include <cmath>

#include "pointing/inclined_orbit.h"
#include "pointing/orbit_elements.h"

namespace {

TEST(OrbitElements, SiderealAngleAtKnownInstants) {
  // 2000-01-01 12:00 UT1: the defining value of the expression, 280.46061837 degrees.
  EXPECT_NEAR(greenwich_sidereal_deg(10957.5), 280.46061837, 1e-6);
  // A sidereal day later the earth faces the stars as before.
  EXPECT_NEAR(greenwich_sidereal_deg(10957.5 + 1.0 / 1.00273790935), 280.46061837, 1e-4);
}

TEST(InclinedOrbit, DailyRangeAgainstTheOrbitsEnds) {
  constexpr double pi = 3.14159265358979323846;
  constexpr double orbit_km = 42164.17, equator_km = 6378.137;
  // Below the slot on the equator the satellite passes overhead, and at its
  // ends (latitude +-i, in the meridian) stands at the angle of a triangle
  // with the earth's centre.
  const float inclination = 3.0f;
  const double i = inclination * pi / 180.0;
  const double lowest = std::atan2(orbit_km * std::cos(i) - equator_km, orbit_km * std::sin(i)) * 180.0 / pi;
  const DailyRange below = daily_range({0.0f, -100.0f, 0.0f}, -100.0f, inclination);
  EXPECT_NEAR(below.elevation_max, 90.0, 0.05);
  EXPECT_NEAR(below.elevation_min, lowest, 0.01);
  // From 40 N on the slot's meridian: the ends are due south, i north and
  // south of the equator; the figure of eight swings the azimuth a little.
  const double phi = 40.0 * pi / 180.0, e2 = 0.00669437999014;
  const double n = equator_km / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
  const double site_x = n * std::cos(phi), site_z = n * (1.0 - e2) * std::sin(phi);
  auto elevation_to = [&](double latitude) {
    const double dx = orbit_km * std::cos(latitude) - site_x, dz = orbit_km * std::sin(latitude) - site_z;
    // The angle above the plane normal to the ellipsoid's normal (cos phi, 0, sin phi).
    const double up = dx * std::cos(phi) + dz * std::sin(phi);
    return std::asin(up / std::hypot(dx, dz)) * 180.0 / pi;
  };
  const DailyRange north = daily_range({40.0f, -100.0f, 0.0f}, -100.0f, inclination);
  EXPECT_NEAR(north.elevation_min, elevation_to(-i), 0.01);
  EXPECT_NEAR(north.elevation_max, elevation_to(i), 0.01);
  EXPECT_LT(north.azimuth_min, 180.0f);
  EXPECT_GT(north.azimuth_max, 180.0f);
  EXPECT_LT(north.azimuth_max - north.azimuth_min, 0.5f);
  // South of the equator looking north, the swing crosses north: min is above max.
  const DailyRange south = daily_range({-40.0f, 20.0f, 0.0f}, 20.0f, inclination);
  EXPECT_GT(south.azimuth_min, 359.0f);
  EXPECT_LT(south.azimuth_max, 1.0f);
}

}  // namespace

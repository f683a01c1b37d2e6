#pragma once

#include <numbers>

// The one home of the units and the constants of the earth's figure: every
// folder that turns degrees into radians or stands on the ellipsoid takes them
// from here.

constexpr double radians_per_degree = std::numbers::pi / 180.0;
constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

// WGS-84 ellipsoid.
constexpr double wgs84_equatorial_radius_km = 6378.137;
constexpr double wgs84_flattening = 1.0 / 298.257223563;
constexpr double wgs84_eccentricity_squared = wgs84_flattening * (2.0 - wgs84_flattening);
// The polar radius to the ten-thousandth of a metre, as the field models' own
// software takes it (a (1 - f) is 6356.752314245).
constexpr double wgs84_polar_radius_km = 6356.7523142;

// Radius of the geostationary orbit.
constexpr double geostationary_radius_km = 42164.17;

constexpr double metres_per_km = 1000.0;

// An angle brought into 0 (included) to 360 (excluded) degrees, stored.
float fold_degrees(double degrees);

// The command line and the field model speak east-positive longitudes; the
// full-screen look angles and their 1990 catalogue speak west-positive ones.
constexpr float longitude_east_from_west(float longitude_west) { return -longitude_west; }

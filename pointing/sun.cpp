#include "pointing/sun.h"

#include <cmath>

#include "pointing/units.h"

namespace {

constexpr double astronomical_unit_km = 149597870.7;
constexpr int minutes_per_day = 1440;
// 2000-01-01 12:00 UTC, the epoch of the solar formulas, in minutes from 1970.
constexpr long j2000_minute = 10957L * minutes_per_day + 720;

double reduced_degrees(double degrees) {
  const double folded = std::fmod(degrees, 360.0);
  return folded < 0.0 ? folded + 360.0 : folded;
}

}  // namespace

EarthVector sun_position(long minute) {
  // Days from the epoch; a whole minute count keeps the time exact.
  const double n = double(minute - j2000_minute) / minutes_per_day;
  const double mean_longitude = reduced_degrees(280.460 + 0.9856474 * n);
  const double mean_anomaly = reduced_degrees(357.528 + 0.9856003 * n) * radians_per_degree;
  const double ecliptic_longitude =
      (mean_longitude + 1.915 * std::sin(mean_anomaly) + 0.020 * std::sin(2.0 * mean_anomaly)) * radians_per_degree;
  const double obliquity = (23.439 - 0.0000004 * n) * radians_per_degree;
  const double distance_km =
      (1.00014 - 0.01671 * std::cos(mean_anomaly) - 0.00014 * std::cos(2.0 * mean_anomaly)) * astronomical_unit_km;
  // Unit vector in the equatorial frame of date.
  const double x = std::cos(ecliptic_longitude);
  const double y = std::cos(obliquity) * std::sin(ecliptic_longitude);
  const double z = std::sin(obliquity) * std::sin(ecliptic_longitude);
  // Turned by the sidereal time into the earth-fixed frame.
  const double sidereal = reduced_degrees(280.46061837 + 360.98564736629 * n) * radians_per_degree;
  return {.x_km = distance_km * (x * std::cos(sidereal) + y * std::sin(sidereal)),
          .y_km = distance_km * (-x * std::sin(sidereal) + y * std::cos(sidereal)),
          .z_km = distance_km * z};
}

double separation_deg(const EarthVector& place, const EarthVector& a, const EarthVector& b) {
  const double ax = a.x_km - place.x_km, ay = a.y_km - place.y_km, az = a.z_km - place.z_km;
  const double bx = b.x_km - place.x_km, by = b.y_km - place.y_km, bz = b.z_km - place.z_km;
  // atan2 of the cross and dot products keeps small angles exact.
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz) * degrees_per_radian;
}

/*
 * Works out when the Sun stands behind a geostationary satellite as seen from a site.
 * find_sun_outages walks a year minute by minute, takes the Sun's place from sun_position and its
 * angle to the satellite from separation_deg, and keeps the days on which that angle comes within
 * the caller's limit. sun_outage_limit gives such a limit for a dish and a frequency. Positions
 * are kilometres in one earth-fixed frame, so site, Sun and satellite can be subtracted directly.
 */
#include "cli/sun_outage.h"

#include <cmath>
#include <numbers>

#include "console/single.h"

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180.0;
constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr double speed_of_light_m_s = 299792458.0;
constexpr double sun_radius_deg = 0.25;
constexpr double astronomical_unit_km = 149597870.7;
constexpr int minutes_per_day = 1440;
// 2000-01-01 12:00 UTC, the epoch of the solar formulas, in minutes from 1970.
constexpr long j2000_minute = 10957L * minutes_per_day + 720;

// fmod keeps the sign of its argument, so -30 needs the added 360 to become 330, while 725 folds
// straight to 5.
double reduced_degrees(double degrees) {
  const double folded = std::fmod(degrees, 360.0);
  return folded < 0.0 ? folded + 360.0 : folded;
}

}  // namespace

// Half the beamwidth plus the Sun's radius, in degrees. For 1.2 m at 12 GHz the wavelength is
// 0.02498 m, the beamwidth 1.457 and the limit about 0.98. Both arguments must be above zero, as
// both divide.
float sun_outage_limit(float dish_diameter_m, float frequency_ghz) {
  const float wavelength_m = to_single(speed_of_light_m_s / (double(frequency_ghz) * 1e9));
  return to_single(70.0 * wavelength_m / dish_diameter_m / 2.0 + sun_radius_deg);
}

EarthVector sun_position(long minute) {
  // Days from the epoch; a whole minute count keeps the time exact.
  const double n = double(minute - j2000_minute) / minutes_per_day;
  // Angles are folded in double before rounding: after 25 years the sidereal angle exceeds three
  // million degrees, where neighbouring floats lie 0.25 degrees apart.
  const float mean_longitude = to_single(reduced_degrees(280.460 + 0.9856474 * n));
  const float mean_anomaly = to_single(reduced_degrees(357.528 + 0.9856003 * n) * radians_per_degree);
  // mean_longitude is still in degrees here but mean_anomaly is already in radians; the sum is in
  // degrees until the final factor.
  const float ecliptic_longitude = to_single(
      (mean_longitude + 1.915 * std::sin(mean_anomaly) + 0.020 * std::sin(2.0 * mean_anomaly)) * radians_per_degree);
  const float obliquity = to_single((23.439 - 0.0000004 * n) * radians_per_degree);
  const float distance_km = to_single(
      (1.00014 - 0.01671 * std::cos(mean_anomaly) - 0.00014 * std::cos(2.0 * mean_anomaly)) * astronomical_unit_km);
  // Unit vector in the equatorial frame of date.
  const float x = to_single(std::cos(ecliptic_longitude));
  const float y = to_single(std::cos(obliquity) * std::sin(ecliptic_longitude));
  const float z = to_single(std::sin(obliquity) * std::sin(ecliptic_longitude));
  // Turned by the sidereal time into the earth-fixed frame.
  const float sidereal = to_single(reduced_degrees(280.46061837 + 360.98564736629 * n) * radians_per_degree);
  return {.x_km = to_single(distance_km * (double(x) * std::cos(sidereal) + double(y) * std::sin(sidereal))),
          .y_km = to_single(distance_km * (-double(x) * std::sin(sidereal) + double(y) * std::cos(sidereal))),
          .z_km = to_single(double(distance_km) * z)};
}

// Both vectors are taken from place, not from the Earth's centre. Their lengths cancel in atan2,
// so the far larger distance of the Sun does no harm.
float separation_deg(const EarthVector& place, const EarthVector& a, const EarthVector& b) {
  const double ax = double(a.x_km) - place.x_km, ay = double(a.y_km) - place.y_km, az = double(a.z_km) - place.z_km;
  const double bx = double(b.x_km) - place.x_km, by = double(b.y_km) - place.y_km, bz = double(b.z_km) - place.z_km;
  // atan2 of the cross and dot products keeps small angles exact.
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  return to_single(std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz) *
                   degrees_per_radian);
}

std::vector<SunOutageDay> find_sun_outages(const GeodeticPlace& place, float satellite_longitude_east, int year,
                                           float limit_deg) {
  std::vector<SunOutageDay> days;
  if (point_dish(place, satellite_longitude_east).elevation <= 0.0f) return days;
  const EarthVector site = place_position(place);
  const EarthVector satellite = geostationary_position(satellite_longitude_east);
  const long first_day = days_from_civil({year, 1, 1});
  const long end_day = days_from_civil({year + 1, 1, 1});
  for (long day = first_day; day < end_day; ++day) {
    SunOutageDay outage{.date = civil_from_days(day),
                        .first_minute = -1,
                        .last_minute = -1,
                        .closest_minute = -1,
                        .min_separation = 0.0f};
    for (int minute = 0; minute < minutes_per_day; ++minute) {
      const float separation = separation_deg(site, sun_position(day * minutes_per_day + minute), satellite);
      if (separation > limit_deg) continue;
      if (outage.first_minute < 0) outage.first_minute = minute;
      outage.last_minute = minute;
      // The test on closest_minute keeps the initial 0.0 from passing as a minimum; on a tie the
      // earlier minute stays.
      if (outage.closest_minute < 0 || separation < outage.min_separation) {
        outage.closest_minute = minute;
        outage.min_separation = separation;
      }
    }
    if (outage.first_minute >= 0) days.push_back(outage);
  }
  return days;
}

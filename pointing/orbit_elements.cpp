#include "pointing/orbit_elements.h"

#include <cmath>
#include <numbers>

#include "pointing/units.h"

namespace {

// Earth's gravity and shape as the element sets are fitted with (WGS-72).
constexpr double earth_mu_km3_s2 = 398600.8;
constexpr double earth_radius_km = 6378.135;
constexpr double earth_j2 = 0.001082616;
// The earth turns this many times a day against the stars.
constexpr double sidereal_turns_per_day = 1.00273790935;
constexpr double seconds_per_day = 86400.0;
constexpr double julian_date_of_1970 = 2440587.5;

double wrapped_longitude(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped > 180.0) wrapped -= 360.0;
  if (wrapped <= -180.0) wrapped += 360.0;
  return wrapped;
}

}  // namespace

bool is_geostationary(const ElementSet& set, double max_inclination_deg) {
  return std::fabs(set.mean_motion - 1.0027) <= 0.1 && set.eccentricity < 0.01 &&
         set.inclination_deg < max_inclination_deg;
}

double greenwich_sidereal_deg(double epoch_days) {
  // The IAU 1982 expression in UT1, which the element sets' frame is tied to;
  // UTC stands for UT1 (within 0.9 s, 0.004 degrees).
  const double julian_date = epoch_days + julian_date_of_1970;
  const double t = (julian_date - 2451545.0) / 36525.0;
  const double seconds = 67310.54841 + (876600.0 * 3600.0 + 8640184.812866) * t + 0.093104 * t * t - 6.2e-6 * t * t * t;
  double degrees = std::fmod(seconds / 240.0, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  return degrees;
}

GeostationaryPlace geostationary_place(const ElementSet& set) {
  const double e = set.eccentricity;
  const double i = set.inclination_deg * radians_per_degree;
  const double mean_anomaly = set.mean_anomaly_deg * radians_per_degree;
  // Kepler's equation by Newton's method; e < 1 converges from E = M (e < 0.8) or pi.
  double eccentric = e < 0.8 ? mean_anomaly : std::numbers::pi;
  for (int k = 0; k < 50; ++k) {
    const double step = (eccentric - e * std::sin(eccentric) - mean_anomaly) / (1.0 - e * std::cos(eccentric));
    eccentric -= step;
    if (std::fabs(step) < 1e-13) break;
  }
  const double true_anomaly =
      2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(eccentric / 2.0), std::sqrt(1.0 - e) * std::cos(eccentric / 2.0));
  const double latitude_argument = set.perigee_deg * radians_per_degree + true_anomaly;
  const double right_ascension = set.ascending_node_deg * radians_per_degree +
                                 std::atan2(std::cos(i) * std::sin(latitude_argument), std::cos(latitude_argument));
  const double longitude =
      wrapped_longitude(right_ascension * degrees_per_radian - greenwich_sidereal_deg(set.epoch_days));

  // The mean longitude moves with the mean motion (which, as the element
  // sets give it, already holds the oblateness' share of the mean anomaly's
  // rate) and with the node's and the perigee's turning by the oblateness.
  const double radians_per_second = set.mean_motion * 2.0 * std::numbers::pi / seconds_per_day;
  const double semi_major_km = std::cbrt(earth_mu_km3_s2 / (radians_per_second * radians_per_second));
  const double p = semi_major_km * (1.0 - e * e) / earth_radius_km;
  const double oblateness = 1.5 * earth_j2 / (p * p) * set.mean_motion;  // revolutions a day
  const double node_rate = -oblateness * std::cos(i);
  const double perigee_rate = 0.5 * oblateness * (5.0 * std::cos(i) * std::cos(i) - 1.0);
  const double drift = (set.mean_motion + node_rate + perigee_rate - sidereal_turns_per_day) * 360.0;
  return {.longitude_east = longitude, .drift_deg_per_day = drift};
}

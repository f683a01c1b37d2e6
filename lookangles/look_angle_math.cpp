#include "lookangles/look_angle_math.h"

#include <array>
#include <cmath>
#include <numbers>

#include "console/single.h"

namespace {

// Offsets for latitude degrees 1..75. The row for 1 degree follows the
// series of its neighbours (0.18, not the 0.01 of the old printed table).
constexpr std::array<float, 75> dish_offsets = {
    0.18f, 0.36f, 0.54f, 0.72f, 0.9f, 1.07f, 1.25f, 1.43f, 1.6f, 1.78f,  // 1..10
    1.95f, 2.13f, 2.3f,  2.5f,  2.6f, 2.8f,  3.0f,  3.1f,  3.3f, 3.5f,   // 11..20
    3.6f,  3.8f,  4.0f,  4.1f,  4.3f, 4.4f,  4.6f,  4.7f,  4.8f, 5.0f,   // 21..30
    5.1f,  5.3f,  5.4f,  5.5f,  5.7f, 5.8f,  6.0f,  6.1f,  6.2f, 6.3f,   // 31..40
    6.5f,  6.6f,  6.7f,  6.8f,  6.9f, 7.0f,  7.1f,  7.2f,  7.3f, 7.4f,   // 41..50
    7.5f,  7.6f,  7.7f,  7.8f,  7.8f, 7.9f,  8.0f,  8.0f,  8.1f, 8.2f,   // 51..60
    8.3f,  8.3f,  8.4f,  8.4f,  8.5f, 8.5f,  8.5f,  8.6f,  8.6f, 8.6f,   // 61..70
    8.7f,  8.7f,  8.7f,  8.8f,  8.8f,                                    // 71..75
};

constexpr double half_pi = std::numbers::pi / 2;  // what atan gives at infinity

}  // namespace

float angle_from_dms(float degrees, float minutes, float seconds) {
  float angle = degrees;
  const float m = to_single(double(minutes) / 60.0);
  angle = to_single(double(angle) + double(m));
  float s = to_single(double(seconds) + double(seconds_offset));
  s = to_single(double(s) / 3600.0);
  angle = to_single(double(angle) + double(s));
  return angle;
}

float degrees_to_radians(float degrees) { return to_single(double(degrees) / double(degree_factor)); }

float dish_offset_for_latitude(float typed_degrees) {
  for (int degrees = 1; degrees <= int(dish_offsets.size()); ++degrees) {
    if (typed_degrees == float(degrees)) return dish_offsets[degrees - 1];
  }
  return 0.0f;
}

LookAngles compute_look_angles(float longitude_west, const SiteWorkingValues& site) {
  const double factor = degree_factor;
  const double phi = site.latitude_rad;
  const double sin_phi = std::sin(phi);
  LookAngles result;

  // Positive for a satellite west of the site. L / factor stays in double
  // here, so b is never exactly 0 for a site that can be typed.
  const float b = to_single(double(longitude_west) / factor - double(site.longitude_rad));

  // a: the azimuth's offset from south, radians. On the equator tan(b) / sin(phi)
  // is unbounded; its limit puts an eastern satellite at 90, a western at 270.
  float a = 0.0f;
  if (sin_phi != 0.0) {
    const float t = to_single(std::tan(double(b)) / sin_phi);
    a = to_single(std::atan(double(t)));
  } else if (b != 0.0f) {
    a = to_single(std::tan(double(b)) > 0 ? half_pi : -half_pi);
  }
  const float z = to_single(180.0 / factor + double(a));
  result.true_azimuth = to_single(double(z) * factor);

  // Tangent of the elevation. Straight south (b = 0) sin(a) / sin(b) tends
  // to 1 / sin(phi); a satellite straight overhead is at 90 degrees.
  const double sin_b = std::sin(double(b));
  if (sin_b != 0.0) {
    const float e =
        to_single((std::cos(double(b)) * std::cos(phi) + double(radius_ratio)) * std::sin(double(a)) / sin_b);
    result.elevation = to_single(std::atan(double(e)) * factor);
  } else if (sin_phi != 0.0) {
    const float e = to_single((std::cos(phi) + double(radius_ratio)) / sin_phi);
    result.elevation = to_single(std::atan(double(e)) * factor);
  } else {
    result.elevation = to_single(half_pi * factor);
  }

  // South of the equator the azimuth turns round to face north and the
  // elevation formula gives the opposite sign; 180 itself stays.
  if (site.latitude_rad < 0.0f) {
    if (result.true_azimuth < 180.0f) {
      result.true_azimuth = to_single(double(result.true_azimuth) + 180.0);
    } else if (result.true_azimuth > 180.0f) {
      result.true_azimuth = to_single(double(result.true_azimuth) + -180.0);
    }
    result.elevation = to_single(-double(result.elevation));
  }

  result.magnetic_azimuth = to_single(double(result.true_azimuth) + double(site.declination));

  const float apart = to_single(std::fabs(double(longitude_west) - double(site.longitude_deg)));
  result.has_look_angle = apart < no_look_limit;
  return result;
}

#include "pointing/polar_mount.h"

#include <cmath>

#include "pointing/units.h"

PolarMount polar_mount_for(float latitude_deg) {
  const double k = wgs84_equatorial_radius_km / geostationary_radius_km;
  const double phi = std::fabs(double(latitude_deg)) * radians_per_degree;
  return {.axis_elevation = std::fabs(latitude_deg),
          .declination_angle =
              static_cast<float>(std::atan(k * std::sin(phi) / (1.0 - k * std::cos(phi))) * degrees_per_radian)};
}

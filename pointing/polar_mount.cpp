/*
 * Works from the site's distances to the earth's axis and equatorial plane, taken unsigned so that
 * mirrored latitudes give equal angles.
 */
#include "pointing/polar_mount.h"

#include <cmath>

#include "pointing/units.h"

PolarMount polar_mount_for(const GeodeticPlace& place) {
  const EarthVector site = place_position(place);
  const double from_axis_km = std::hypot(site.x_km, site.y_km);
  return {.axis_elevation = std::fabs(place.latitude_deg),
          .declination_angle = static_cast<float>(
              std::atan2(std::fabs(site.z_km), geostationary_radius_km - from_axis_km) * degrees_per_radian)};
}

#include "pointing/inclined_orbit.h"

#include <algorithm>
#include <cmath>

#include "pointing/units.h"

DailyRange daily_range(const GeodeticPlace& place, float longitude_east, float inclination_deg) {
  const EarthVector site = place_position(place);
  const double phi = place.latitude_deg * radians_per_degree;
  const double lambda = place.longitude_deg * radians_per_degree;
  const double inclination = inclination_deg * radians_per_degree;
  const double middle = point_dish(place, longitude_east).azimuth_true;
  double elevation_min = 90.0, elevation_max = -90.0, west = 0.0, east = 0.0;
  // One degree of the orbit at a time; the swing is smooth, the ends are met within 0.01 degrees.
  for (int step = 0; step < 360; ++step) {
    const double u = step * radians_per_degree;  // from the ascending node
    const double latitude = std::asin(std::sin(inclination) * std::sin(u));
    // The satellite keeps pace with the earth on average: its longitude leads
    // or lags by the difference between its angle along the orbit and u.
    const double longitude =
        longitude_east * radians_per_degree + std::atan2(std::cos(inclination) * std::sin(u), std::cos(u)) - u;
    const double dx = geostationary_radius_km * std::cos(latitude) * std::cos(longitude) - site.x_km;
    const double dy = geostationary_radius_km * std::cos(latitude) * std::sin(longitude) - site.y_km;
    const double dz = geostationary_radius_km * std::sin(latitude) - site.z_km;
    const double e = -std::sin(lambda) * dx + std::cos(lambda) * dy;
    const double n =
        -std::sin(phi) * std::cos(lambda) * dx - std::sin(phi) * std::sin(lambda) * dy + std::cos(phi) * dz;
    const double up =
        std::cos(phi) * std::cos(lambda) * dx + std::cos(phi) * std::sin(lambda) * dy + std::sin(phi) * dz;
    const double elevation = std::atan2(up, std::hypot(e, n)) * degrees_per_radian;
    // Azimuths as turns from the slot's, so a swing across north stays whole.
    double turn = std::atan2(e, n) * degrees_per_radian - middle;
    turn -= 360.0 * std::floor((turn + 180.0) / 360.0);
    elevation_min = std::min(elevation_min, elevation);
    elevation_max = std::max(elevation_max, elevation);
    west = std::min(west, turn);
    east = std::max(east, turn);
  }
  return {.elevation_min = float(elevation_min),
          .elevation_max = float(elevation_max),
          .azimuth_min = fold_degrees(middle + west),
          .azimuth_max = fold_degrees(middle + east)};
}

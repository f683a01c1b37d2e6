#include "pointing/site_geometry.h"

#include <cmath>

#include "pointing/units.h"

EarthVector place_position(const GeodeticPlace& place) {
  const double phi = place.latitude_deg * radians_per_degree;
  const double lambda = place.longitude_deg * radians_per_degree;
  const double height_km = place.height_m / metres_per_km;
  // Radius of curvature in the prime vertical.
  const double n_km =
      wgs84_equatorial_radius_km / std::sqrt(1.0 - wgs84_eccentricity_squared * std::sin(phi) * std::sin(phi));
  return {
      .x_km = (n_km + height_km) * std::cos(phi) * std::cos(lambda),
      .y_km = (n_km + height_km) * std::cos(phi) * std::sin(lambda),
      .z_km = (n_km * (1.0 - wgs84_eccentricity_squared) + height_km) * std::sin(phi),
  };
}

EarthVector geostationary_position(double longitude_east) {
  const double lambda = longitude_east * radians_per_degree;
  return {.x_km = geostationary_radius_km * std::cos(lambda),
          .y_km = geostationary_radius_km * std::sin(lambda),
          .z_km = 0.0};
}

DishPointing point_dish(const GeodeticPlace& place, float satellite_longitude_east) {
  const EarthVector site = place_position(place);
  const EarthVector satellite = geostationary_position(satellite_longitude_east);
  const double dx = satellite.x_km - site.x_km;
  const double dy = satellite.y_km - site.y_km;
  const double dz = satellite.z_km - site.z_km;

  const double phi = place.latitude_deg * radians_per_degree;
  const double lambda = place.longitude_deg * radians_per_degree;
  const double sin_phi = std::sin(phi), cos_phi = std::cos(phi);
  const double sin_lambda = std::sin(lambda), cos_lambda = std::cos(lambda);

  // The line of sight in the place's east, north, up frame.
  const double east = -sin_lambda * dx + cos_lambda * dy;
  const double north = -sin_phi * cos_lambda * dx - sin_phi * sin_lambda * dy + cos_phi * dz;
  const double up = cos_phi * cos_lambda * dx + cos_phi * sin_lambda * dy + sin_phi * dz;

  DishPointing pointing;
  pointing.elevation = static_cast<float>(std::atan2(up, std::hypot(east, north)) * degrees_per_radian);
  pointing.azimuth_true = fold_degrees(std::atan2(east, north) * degrees_per_radian);

  // Skew: the angle about the unit line of sight s from the place's up vector
  // u to the polarisation p = (0, 0, 1), both seen across s. For vectors
  // projected across s, the sine part s . (u x p) needs no projection, the
  // cosine part is u . p - (u . s)(p . s).
  const double range = std::sqrt(dx * dx + dy * dy + dz * dz);
  const double sx = dx / range, sy = dy / range, sz = dz / range;
  const double ux = cos_phi * cos_lambda, uy = cos_phi * sin_lambda, uz = sin_phi;
  const double u_dot_s = ux * sx + uy * sy + uz * sz;
  double sine_part = sx * uy - sy * ux;
  double cosine_part = uz - u_dot_s * sz;
  // South of the equator the reference is a satellite due north, where the
  // place's up and the earth's axis point apart: measure from the axis' other end.
  if (place.latitude_deg < 0.0f) {
    sine_part = -sine_part;
    cosine_part = -cosine_part;
  }
  pointing.skew = static_cast<float>(std::atan2(sine_part, cosine_part) * degrees_per_radian);
  return pointing;
}

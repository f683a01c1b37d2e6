#include "cli/site_geometry.h"

#include <cmath>
#include <numbers>

#include "cli/conventions.h"
#include "console/single.h"

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180.0;
constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

}  // namespace

EarthVector place_position(const GeodeticPlace& place) {
  const double e2 = wgs84_flattening * (2.0 - wgs84_flattening);
  const float phi = to_single(double(place.latitude_deg) * radians_per_degree);
  const float lambda = to_single(double(place.longitude_deg) * radians_per_degree);
  const float height_km = to_single(double(place.height_m) / 1000.0);
  // Radius of curvature in the prime vertical.
  const float n_km = to_single(wgs84_equatorial_radius_km / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi)));
  return {
      .x_km = to_single((double(n_km) + height_km) * std::cos(phi) * std::cos(lambda)),
      .y_km = to_single((double(n_km) + height_km) * std::cos(phi) * std::sin(lambda)),
      .z_km = to_single((double(n_km) * (1.0 - e2) + height_km) * std::sin(phi)),
  };
}

EarthVector geostationary_position(float longitude_east) {
  const float lambda = to_single(double(longitude_east) * radians_per_degree);
  return {.x_km = to_single(geostationary_radius_km * std::cos(lambda)),
          .y_km = to_single(geostationary_radius_km * std::sin(lambda)),
          .z_km = 0.0f};
}

DishPointing point_dish(const GeodeticPlace& place, float satellite_longitude_east) {
  const EarthVector site = place_position(place);
  const EarthVector satellite = geostationary_position(satellite_longitude_east);
  const float dx = to_single(double(satellite.x_km) - site.x_km);
  const float dy = to_single(double(satellite.y_km) - site.y_km);
  const float dz = to_single(double(satellite.z_km) - site.z_km);

  const float phi = to_single(double(place.latitude_deg) * radians_per_degree);
  const float lambda = to_single(double(place.longitude_deg) * radians_per_degree);
  const float sin_phi = to_single(std::sin(phi));
  const float cos_phi = to_single(std::cos(phi));
  const float sin_lambda = to_single(std::sin(lambda));
  const float cos_lambda = to_single(std::cos(lambda));

  // The line of sight in the place's east, north, up frame.
  const float east = to_single(-double(sin_lambda) * dx + double(cos_lambda) * dy);
  const float north =
      to_single(-double(sin_phi) * cos_lambda * dx - double(sin_phi) * sin_lambda * dy + double(cos_phi) * dz);
  const float up =
      to_single(double(cos_phi) * cos_lambda * dx + double(cos_phi) * sin_lambda * dy + double(sin_phi) * dz);

  DishPointing pointing;
  pointing.elevation = to_single(std::atan2(double(up), std::hypot(double(east), double(north))) * degrees_per_radian);
  pointing.azimuth_true = fold_degrees(std::atan2(double(east), double(north)) * degrees_per_radian);

  // Skew: the angle about the unit line of sight s from the place's up vector
  // u to the polarisation p = (0, 0, 1), both seen across s. For vectors
  // projected across s, the sine part s . (u x p) needs no projection, the
  // cosine part is u . p - (u . s)(p . s).
  const float range = to_single(std::sqrt(double(dx) * dx + double(dy) * dy + double(dz) * dz));
  const float sx = to_single(double(dx) / range);
  const float sy = to_single(double(dy) / range);
  const float sz = to_single(double(dz) / range);
  const float ux = to_single(double(cos_phi) * cos_lambda);
  const float uy = to_single(double(cos_phi) * sin_lambda);
  const float uz = sin_phi;
  const float u_dot_s = to_single(double(ux) * sx + double(uy) * sy + double(uz) * sz);
  const float sine_part = to_single(double(sx) * uy - double(sy) * ux);
  const float cosine_part = to_single(double(uz) - double(u_dot_s) * sz);
  pointing.skew = to_single(std::atan2(double(sine_part), double(cosine_part)) * degrees_per_radian);
  // South of the equator the reference is a satellite due north, where the
  // place's up and the earth's axis point apart: measure from the axis' other end.
  if (place.latitude_deg < 0.0f) {
    pointing.skew = to_single(std::atan2(-double(sine_part), -double(cosine_part)) * degrees_per_radian);
  }
  return pointing;
}

PolarMount polar_mount_for(float latitude_deg) {
  const double k = wgs84_equatorial_radius_km / geostationary_radius_km;
  const float phi = to_single(std::fabs(double(latitude_deg)) * radians_per_degree);
  return {
      .axis_elevation = std::fabs(latitude_deg),
      .declination_angle = to_single(std::atan(k * std::sin(phi) / (1.0 - k * std::cos(phi))) * degrees_per_radian)};
}

/*
 * Converts between latitude/longitude and frame pixels by a conic projection and its inverse,
 * which undoes the forward steps in reverse order. Both read the one set of cone constants, worked
 * out at start-up, so neither may be called from another file's static initialiser.
 */
#include "northdev/map_projection.h"

#include <cmath>

#include "pointing/units.h"

namespace {

constexpr double degree = radians_per_degree;
constexpr double central_meridian = -99.71;  // degrees
constexpr double origin_latitude = 37.5;     // degrees
constexpr double parallel_south = 29.5;      // degrees
constexpr double parallel_north = 45.5;      // degrees
constexpr double centre_x = 305.7;           // pixel of the origin
constexpr double centre_y = 221.1;
constexpr double scale = 710.7;         // pixels a unit of the projection, across
constexpr double row_squeeze = 0.7294;  // 1 / 1.371

struct Cone {
  double n;
  double c;
  double rho_origin;
};

Cone make_cone() {
  const double s1 = std::sin(parallel_south * degree);
  const double s2 = std::sin(parallel_north * degree);
  // About 0.603: a degree of longitude turns a point only 0.603 degree round the cone's apex.
  const double n = (s1 + s2) / 2.0;
  const double c1 = std::cos(parallel_south * degree);
  const double c = c1 * c1 + 2.0 * n * s1;
  return {n, c, std::sqrt(c - 2.0 * n * std::sin(origin_latitude * degree)) / n};
}

const Cone cone = make_cone();

}  // namespace

PixelPoint geo_to_pixel(GeoPoint point) {
  const double rho = std::sqrt(cone.c - 2.0 * cone.n * std::sin(point.latitude * degree)) / cone.n;
  const double theta = cone.n * (point.longitude - central_meridian) * degree;
  const double x = rho * std::sin(theta);
  // At the origin theta is 0 and rho equals rho_origin, so x and y vanish and the pixel is (305.7,
  // 221.1).
  const double y = cone.rho_origin - rho * std::cos(theta);
  return {centre_x + scale * x, centre_y - scale * row_squeeze * y};
}

GeoPoint pixel_to_geo(PixelPoint pixel) {
  const double x = (pixel.x - centre_x) / scale;
  const double y = (centre_y - pixel.y) / (scale * row_squeeze);
  const double dy = cone.rho_origin - y;
  const double rho = std::sqrt(x * x + dy * dy);
  const double theta = std::atan2(x, dy);
  double sine = (cone.c - rho * rho * cone.n * cone.n) / (2.0 * cone.n);
  // Near the cone's apex the formula passes 1 (about 1.12 at rho 0) and asin would give NaN; the
  // clamp yields a pole instead.
  if (sine > 1.0) sine = 1.0;
  if (sine < -1.0) sine = -1.0;
  return {std::asin(sine) / degree, central_meridian + theta / cone.n / degree};
}

#include "geomag/field_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "console/single.h"
#include "geomag/harmonic_slots.h"
#include "pointing/units.h"

namespace {

constexpr double reference_radius = 6371.2;  // km, of the models' spherical harmonics
constexpr double wgs84_a = wgs84_equatorial_radius_km;
constexpr double wgs84_b = wgs84_polar_radius_km;
constexpr double to_radians = radians_per_degree;
// Closer to a pole than this the east component's 1 / sin(colatitude) is
// taken at this distance: the field there is the limit, not a division by zero.
constexpr double least_sin_colatitude = 1e-10;

// The columns around a date and how far between them it stands (0..1).
struct DateBracket {
  std::size_t first_column;
  double fraction;
};

FieldStatus bracket_date(const FieldModel& model, double year, DateBracket& bracket) {
  if (model.years.size() < 2) return FieldStatus::date_before_model;
  if (!(year >= model.years.front())) return FieldStatus::date_before_model;
  if (!(year <= model.years.back())) return FieldStatus::date_after_model;
  // A date on a column takes that column exactly; the last one ends the last interval.
  const auto after = std::upper_bound(model.years.begin(), model.years.end(), year);
  std::size_t c = static_cast<std::size_t>(after - model.years.begin()) - 1;
  if (c + 1 >= model.years.size()) c = model.years.size() - 2;
  bracket.first_column = c;
  bracket.fraction = (year - model.years[c]) / (model.years[c + 1] - model.years[c]);
  return FieldStatus::ok;
}

// The geocentric components at colatitude theta (given by its cosine and
// sine), longitude lambda (radians) and radius r (km).
FieldComponents synthesise(const FieldModel& model, const DateBracket& bracket, double cos_theta, double sin_theta,
                           double lambda, double r) {
  if (sin_theta < least_sin_colatitude) {
    sin_theta = least_sin_colatitude;
    cos_theta = std::copysign(std::sqrt(1.0 - sin_theta * sin_theta), cos_theta);
  }
  const std::size_t c = bracket.first_column;
  const double t = bracket.fraction;
  // Degrees above both columns' own are zero in both: they add nothing.
  const int degree = std::max(model.column_degree[c], model.column_degree[c + 1]);
  const std::size_t slots = harmonic_slot(model.max_degree, model.max_degree) + 1;
  const double* g_first = model.g.data() + c * slots;
  const double* h_first = model.h.data() + c * slots;
  const double* g_second = g_first + slots;
  const double* h_second = h_first + slots;

  // Schmidt semi-normalised Legendre functions and their theta derivatives.
  std::array<double, harmonic_slots> p{};
  std::array<double, harmonic_slots> dp{};
  p[harmonic_slot(0, 0)] = 1.0;
  for (int n = 1; n <= degree; ++n) {
    for (int m = 0; m <= n; ++m) {
      const std::size_t k = harmonic_slot(n, m);
      if (n == m) {
        const double f = n == 1 ? 1.0 : std::sqrt((2.0 * n - 1.0) / (2.0 * n));
        p[k] = f * sin_theta * p[harmonic_slot(n - 1, n - 1)];
        dp[k] = f * (sin_theta * dp[harmonic_slot(n - 1, n - 1)] + cos_theta * p[harmonic_slot(n - 1, n - 1)]);
      } else {
        const double root = std::sqrt(static_cast<double>(n * n - m * m));
        const double back = n >= 2 && m <= n - 2 ? std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) : 0.0;
        const double p2 = back != 0.0 ? p[harmonic_slot(n - 2, m)] : 0.0;
        const double dp2 = back != 0.0 ? dp[harmonic_slot(n - 2, m)] : 0.0;
        p[k] = ((2.0 * n - 1.0) * cos_theta * p[harmonic_slot(n - 1, m)] - back * p2) / root;
        dp[k] = ((2.0 * n - 1.0) * (cos_theta * dp[harmonic_slot(n - 1, m)] - sin_theta * p[harmonic_slot(n - 1, m)]) -
                 back * dp2) /
                root;
      }
    }
  }
  std::array<double, max_model_degree + 1> cos_m{};
  std::array<double, max_model_degree + 1> sin_m{};
  for (int m = 0; m <= degree; ++m) {
    cos_m[static_cast<std::size_t>(m)] = std::cos(m * lambda);
    sin_m[static_cast<std::size_t>(m)] = std::sin(m * lambda);
  }

  FieldComponents field;
  for (int n = model.min_degree; n <= degree; ++n) {
    const double scale = std::pow(reference_radius / r, n + 2);
    for (int m = 0; m <= n; ++m) {
      const std::size_t k = harmonic_slot(n, m);
      const double g = g_first[k] + t * (g_second[k] - g_first[k]);
      const double h = h_first[k] + t * (h_second[k] - h_first[k]);
      const double cm = cos_m[static_cast<std::size_t>(m)];
      const double sm = sin_m[static_cast<std::size_t>(m)];
      field.north_nt += scale * (g * cm + h * sm) * dp[k];
      field.east_nt += scale * m * (g * sm - h * cm) * p[k] / sin_theta;
      field.down_nt -= scale * (n + 1) * (g * cm + h * sm) * p[k];
    }
  }
  return field;
}

}  // namespace

FieldStatus field_components_geocentric(const FieldModel& model, const GeocentricSite& site, double decimal_year,
                                        FieldComponents& components) {
  DateBracket bracket{};
  const FieldStatus status = bracket_date(model, decimal_year, bracket);
  if (status != FieldStatus::ok) return status;
  const double theta = site.colatitude_deg * to_radians;
  components =
      synthesise(model, bracket, std::cos(theta), std::sin(theta), site.longitude_deg * to_radians, site.radius_km);
  return FieldStatus::ok;
}

FieldStatus field_components_geodetic(const FieldModel& model, const GeodeticSite& site, double decimal_year,
                                      FieldComponents& components) {
  DateBracket bracket{};
  const FieldStatus status = bracket_date(model, decimal_year, bracket);
  if (status != FieldStatus::ok) return status;
  const double phi = std::clamp(site.latitude_deg, -90.0, 90.0) * to_radians;
  const double height = site.height_km;

  // Geodetic to geocentric: radius, colatitude and the rotation between the two frames.
  const double a2 = wgs84_a * wgs84_a;
  const double b2 = wgs84_b * wgs84_b;
  const double sin_phi = std::sin(phi);
  const double cos_phi = std::cos(phi);
  const double rho = std::sqrt(a2 * cos_phi * cos_phi + b2 * sin_phi * sin_phi);
  const double r = std::sqrt(height * (height + 2.0 * rho) +
                             (a2 * a2 * cos_phi * cos_phi + b2 * b2 * sin_phi * sin_phi) / (rho * rho));
  const double cd = (height + rho) / r;
  const double sd = (a2 - b2) / rho * cos_phi * sin_phi / r;
  const double cos_theta = sin_phi * cd - cos_phi * sd;
  const double sin_theta = cos_phi * cd + sin_phi * sd;

  const FieldComponents geocentric =
      synthesise(model, bracket, cos_theta, sin_theta, site.longitude_deg * to_radians, r);
  components.north_nt = geocentric.north_nt * cd + geocentric.down_nt * sd;
  components.east_nt = geocentric.east_nt;
  components.down_nt = geocentric.down_nt * cd - geocentric.north_nt * sd;
  return FieldStatus::ok;
}

double declination_of(const FieldComponents& field) { return std::atan2(field.east_nt, field.north_nt) / to_radians; }

FieldResult evaluate_field(const FieldModel& model, const GeodeticSite& site, double decimal_year) {
  FieldResult result{FieldStatus::ok, FieldElements{}};
  FieldComponents field;
  result.status = field_components_geodetic(model, site, decimal_year, field);
  if (result.status != FieldStatus::ok) return result;
  const double horizontal = std::hypot(field.north_nt, field.east_nt);
  FieldElements& e = result.elements;
  e.north_nt = to_single(field.north_nt);
  e.east_nt = to_single(field.east_nt);
  e.down_nt = to_single(field.down_nt);
  e.horizontal_nt = to_single(horizontal);
  e.total_nt = to_single(std::hypot(horizontal, field.down_nt));
  e.inclination_deg = to_single(std::atan2(field.down_nt, horizontal) / to_radians);
  e.declination_deg = to_single(declination_of(field));
  return result;
}

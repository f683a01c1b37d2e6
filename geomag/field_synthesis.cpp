/*
 * Computes the magnetic field and its yearly change at a place and date by summing a spherical
 * harmonic series. The date is first bracketed between two columns of the model, which gives
 * interpolated coefficients and their rates. The site gives Legendre, radius and longitude terms,
 * and the sum of coefficients times terms is a geocentric vector, turned into the geodetic frame
 * for geodetic sites. Terms are filled only up to the degree of the coefficients they were made
 * with, so the two must belong together. A refused date ends the work before a sum is made.
 */
#include "geomag/field_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "console/single.h"
#include "geomag/field_trig.h"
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
  // Written as a negation so that a NaN year, for which every comparison is false, is refused too.
  if (!(year >= model.years.front())) return FieldStatus::date_before_model;
  if (!(year <= model.years.back())) return FieldStatus::date_after_model;
  // A date on a column takes that column exactly; the last one ends the last interval.
  const auto after = std::upper_bound(model.years.begin(), model.years.end(), year);
  // upper_bound finds the first column later than the date. With columns 2020, 2025 and 2030, the
  // date 2025 gives c = 1 and fraction 0; 2030 gives c = 2, which the next line moves back to 1,
  // and fraction 1.
  std::size_t c = static_cast<std::size_t>(after - model.years.begin()) - 1;
  if (c + 1 >= model.years.size()) c = model.years.size() - 2;
  bracket.first_column = c;
  bracket.fraction = (year - model.years[c]) / (model.years[c + 1] - model.years[c]);
  return FieldStatus::ok;
}

// The length of one column, and so the step from a coefficient to the same one in the next column.
std::size_t model_slots(const FieldModel& model) { return harmonic_slot(model.max_degree, model.max_degree) + 1; }

// The coefficients of the bracket's interval at its fraction and their change
// a year, in one pass over the columns.
void interval_coefficients_and_rates(const FieldModel& model, const DateBracket& bracket,
                                     DatedCoefficients& coefficients, DatedCoefficients& rates) {
  const std::size_t c = bracket.first_column;
  const double t = bracket.fraction;
  const std::size_t slots = model_slots(model);
  const double* g_first = model.g.data() + c * slots;
  const double* h_first = model.h.data() + c * slots;
  const double* g_second = g_first + slots;
  const double* h_second = h_first + slots;
  const double years = model.years[c + 1] - model.years[c];
  coefficients.min_degree = rates.min_degree = model.min_degree;
  // The higher degree of the two, because a coefficient that is zero in one column may still grow
  // or fade across the interval. Slots above it keep the zeros they were created with.
  coefficients.degree = rates.degree = std::max(model.column_degree[c], model.column_degree[c + 1]);
  for (int n = model.min_degree; n <= coefficients.degree; ++n) {
    for (int m = 0; m <= n; ++m) {
      const std::size_t k = harmonic_slot(n, m);
      // With 100 and 90 in columns five years apart, a fraction of 0.4 gives 96 here and a rate of
      // -2 a year below.
      coefficients.g[k] = g_first[k] + t * (g_second[k] - g_first[k]);
      coefficients.h[k] = h_first[k] + t * (h_second[k] - h_first[k]);
      rates.g[k] = (g_second[k] - g_first[k]) / years;
      rates.h[k] = (h_second[k] - h_first[k]) / years;
    }
  }
}

// The coefficients of the bracket's interval, at its fraction (rate false) or
// their change a year (rate true).
DatedCoefficients interval_coefficients(const FieldModel& model, const DateBracket& bracket, bool rate) {
  DatedCoefficients coefficients;
  DatedCoefficients rates;
  interval_coefficients_and_rates(model, bracket, coefficients, rates);
  return rate ? rates : coefficients;
}

// The terms at geocentric colatitude theta (given by its cosine and sine) and radius r (km).
LatitudeTerms geocentric_terms(const DatedCoefficients& coefficients, double cos_theta, double sin_theta, double r) {
  if (sin_theta < least_sin_colatitude) {
    sin_theta = least_sin_colatitude;
    // The cosine is worked out anew to match the raised sine, and keeps its sign so that the south
    // pole does not become the north pole.
    cos_theta = std::copysign(std::sqrt(1.0 - sin_theta * sin_theta), cos_theta);
  }
  LatitudeTerms terms;
  terms.sin_theta = sin_theta;
  // Schmidt semi-normalised Legendre functions and their theta derivatives.
  std::array<double, harmonic_slots>& p = terms.p;
  std::array<double, harmonic_slots>& dp = terms.dp;
  p[harmonic_slot(0, 0)] = 1.0;
  // Degrees must go upward: each value is built from degrees n - 1 and n - 2 of the same arrays.
  // The derivative of degree 0 is the zero the array starts with.
  for (int n = 1; n <= coefficients.degree; ++n) {
    for (int m = 0; m <= n; ++m) {
      const std::size_t k = harmonic_slot(n, m);
      if (n == m) {
        // Degree 1 is the exception in the Schmidt scaling: its factor is 1, so p(1, 1) is
        // sin_theta itself, while degree 2 takes the square root of 3/4.
        const double f = n == 1 ? 1.0 : std::sqrt((2.0 * n - 1.0) / (2.0 * n));
        p[k] = f * sin_theta * p[harmonic_slot(n - 1, n - 1)];
        dp[k] = f * (sin_theta * dp[harmonic_slot(n - 1, n - 1)] + cos_theta * p[harmonic_slot(n - 1, n - 1)]);
      } else {
        // Here m is below n, so the root is above zero. For n = 2, m = 0 it is 2 and back is 1,
        // which gives the known (3 cos² - 1) / 2.
        const double root = std::sqrt(static_cast<double>(n * n - m * m));
        // For m = n - 1 there is no function of degree n - 2 and order m. Its slot would be that
        // of another pair: (0, 1) falls on (1, 0). A zero here keeps the lines below from reading
        // it.
        const double back = n >= 2 && m <= n - 2 ? std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) : 0.0;
        const double p2 = back != 0.0 ? p[harmonic_slot(n - 2, m)] : 0.0;
        const double dp2 = back != 0.0 ? dp[harmonic_slot(n - 2, m)] : 0.0;
        p[k] = ((2.0 * n - 1.0) * cos_theta * p[harmonic_slot(n - 1, m)] - back * p2) / root;
        // The recurrence above differentiated by theta: the product rule on cos_theta * p gives
        // the term with -sin_theta.
        dp[k] = ((2.0 * n - 1.0) * (cos_theta * dp[harmonic_slot(n - 1, m)] - sin_theta * p[harmonic_slot(n - 1, m)]) -
                 back * dp2) /
                root;
      }
    }
  }
  // (a / r)^(n + 2), a product at a time.
  const double ratio = reference_radius / r;
  // The exponent is n + 2, so degree 0 starts with the square. The product grows from there even
  // below min_degree, where the scale itself is left at zero. At r = 6371.2 km every power is 1.
  double power = ratio * ratio;
  for (int n = 0; n <= coefficients.degree; ++n, power *= ratio) {
    if (n >= coefficients.min_degree) terms.scale[static_cast<std::size_t>(n)] = power;
  }
  return terms;
}

// The geocentric components, before the turn into the geodetic frame.
FieldComponents geocentric_sum(const DatedCoefficients& coefficients, const LatitudeTerms& terms,
                               const LongitudeTerms& longitude) {
  FieldComponents field;
  for (int n = coefficients.min_degree; n <= coefficients.degree; ++n) {
    const double scale = terms.scale[static_cast<std::size_t>(n)];
    for (int m = 0; m <= n; ++m) {
      const std::size_t k = harmonic_slot(n, m);
      const double g = coefficients.g[k];
      const double h = coefficients.h[k];
      const double cm = longitude.cos_m[static_cast<std::size_t>(m)];
      const double sm = longitude.sin_m[static_cast<std::size_t>(m)];
      // A lone g(1, 0) of -30000 at the reference radius shows the signs: on the equator dp is -1,
      // so north is 30000; at the north pole p is 1, so down is 60000.
      field.north_nt += scale * (g * cm + h * sm) * terms.dp[k];
      // Terms with m = 0 add nothing to the east. For the others p carries a factor of sin_theta,
      // so the quotient stays finite near a pole as long as p and terms.sin_theta come from the
      // same raised sine.
      field.east_nt += scale * m * (g * sm - h * cm) * terms.p[k] / terms.sin_theta;
      field.down_nt -= scale * (n + 1) * (g * cm + h * sm) * terms.p[k];
    }
  }
  return field;
}

// geocentric_sum of the coefficients and of their rates, in one pass over the terms.
void geocentric_sums(const DatedCoefficients& coefficients, const DatedCoefficients& rates, const LatitudeTerms& terms,
                     const LongitudeTerms& longitude, FieldComponents& field, FieldComponents& rate_field) {
  // Adds to both outputs without clearing them, so the caller must pass zeroed components. The
  // arithmetic has to stay in step with geocentric_sum, or evaluate_field and the field_components
  // functions would differ.
  for (int n = coefficients.min_degree; n <= coefficients.degree; ++n) {
    const double scale = terms.scale[static_cast<std::size_t>(n)];
    for (int m = 0; m <= n; ++m) {
      const std::size_t k = harmonic_slot(n, m);
      const double cm = longitude.cos_m[static_cast<std::size_t>(m)];
      const double sm = longitude.sin_m[static_cast<std::size_t>(m)];
      const double p = terms.p[k];
      const double dp = terms.dp[k];
      const double g = coefficients.g[k];
      const double h = coefficients.h[k];
      field.north_nt += scale * (g * cm + h * sm) * dp;
      field.east_nt += scale * m * (g * sm - h * cm) * p / terms.sin_theta;
      field.down_nt -= scale * (n + 1) * (g * cm + h * sm) * p;
      const double rg = rates.g[k];
      const double rh = rates.h[k];
      rate_field.north_nt += scale * (rg * cm + rh * sm) * dp;
      rate_field.east_nt += scale * m * (rg * sm - rh * cm) * p / terms.sin_theta;
      rate_field.down_nt -= scale * (n + 1) * (rg * cm + rh * sm) * p;
    }
  }
}

// The length of (a, b). A field's components (some 1e5 nT) square without
// overflow or underflow; the C library's hypot, for the rest, is one more call
// into libm an answer would otherwise not make.
double magnitude(double a, double b) {
  const double squares = a * a + b * b;
  // Two zeros give squares below the smallest normal number and so go to hypot, which returns 0; a
  // NaN fails the test as well and goes the same way.
  if (squares >= std::numeric_limits<double>::min() && squares <= std::numeric_limits<double>::max()) {
    return std::sqrt(squares);
  }
  return std::hypot(a, b);
}

// Into the geodetic frame, as field_from_terms turns it.
FieldComponents geodetic_of(const FieldComponents& geocentric, const LatitudeTerms& latitude) {
  FieldComponents components;
  // A plain rotation in the north-down plane by the angle whose cosine is cd and sine is sd; east
  // lies across that plane and does not change.
  components.north_nt = geocentric.north_nt * latitude.cd + geocentric.down_nt * latitude.sd;
  components.east_nt = geocentric.east_nt;
  components.down_nt = geocentric.down_nt * latitude.cd - geocentric.north_nt * latitude.sd;
  return components;
}

// Both halves of the field at a geodetic site: the components (rate false) or their rates.
FieldStatus geodetic_field(const FieldModel& model, const GeodeticSite& site, double decimal_year, bool rate,
                           FieldComponents& components) {
  DateBracket bracket{};
  const FieldStatus status = bracket_date(model, decimal_year, bracket);
  if (status != FieldStatus::ok) return status;
  // The sum is linear in the coefficients and the site's terms do not depend on the date, so
  // putting the yearly rates in place of the coefficients gives the yearly change of the field.
  const DatedCoefficients coefficients = interval_coefficients(model, bracket, rate);
  components = field_from_terms(coefficients, latitude_terms(coefficients, site.latitude_deg, site.height_km),
                                longitude_terms(coefficients, site.longitude_deg));
  return FieldStatus::ok;
}

}  // namespace

FieldStatus coefficients_at(const FieldModel& model, double decimal_year, DatedCoefficients& coefficients) {
  DateBracket bracket{};
  const FieldStatus status = bracket_date(model, decimal_year, bracket);
  // A refused date leaves the caller's coefficients as they were.
  if (status == FieldStatus::ok) coefficients = interval_coefficients(model, bracket, false);
  return status;
}

LatitudeTerms latitude_terms(const DatedCoefficients& coefficients, double geodetic_latitude_deg, double height_km) {
  // Latitudes beyond a pole are held at the pole: 91 counts as 90.
  const double phi = std::clamp(geodetic_latitude_deg, -90.0, 90.0) * to_radians;
  // Geodetic to geocentric: radius, colatitude and the rotation between the two frames.
  const double a2 = wgs84_a * wgs84_a;
  const double b2 = wgs84_b * wgs84_b;
  const SineCosine of_phi = field_sin_cos(phi);
  const double sin_phi = of_phi.sin;
  const double cos_phi = of_phi.cos;
  // Runs from the equatorial radius at latitude 0 to the polar radius at 90. At height 0 on the
  // equator both rho and r come to wgs84_a, so cd is 1 and sd is 0.
  const double rho = std::sqrt(a2 * cos_phi * cos_phi + b2 * sin_phi * sin_phi);
  const double r = std::sqrt(height_km * (height_km + 2.0 * rho) +
                             (a2 * a2 * cos_phi * cos_phi + b2 * b2 * sin_phi * sin_phi) / (rho * rho));
  const double cd = (height_km + rho) / r;
  // The sine of the angle between geodetic and geocentric latitude. It vanishes at the equator and
  // is largest near 45 degrees, about 0.0034 or 0.19 degrees at height 0.
  const double sd = (a2 - b2) / rho * cos_phi * sin_phi / r;
  // The geocentric latitude is phi less that angle. Its sine, by the subtraction formula, is the
  // cosine of the colatitude, and its cosine is the colatitude's sine.
  LatitudeTerms terms = geocentric_terms(coefficients, sin_phi * cd - cos_phi * sd, cos_phi * cd + sin_phi * sd, r);
  // geocentric_terms leaves cd at 1 and sd at 0, which means no turn, so the real values are set
  // after it.
  terms.cd = cd;
  terms.sd = sd;
  return terms;
}

LongitudeTerms longitude_terms(const DatedCoefficients& coefficients, double longitude_deg) {
  const double lambda = longitude_deg * to_radians;
  LongitudeTerms terms;
  // Each multiple is taken from the angle itself, not from the one before, so rounding does not
  // build up with m. Entries above the degree stay zero.
  for (int m = 0; m <= coefficients.degree; ++m) {
    const SineCosine of_m = field_sin_cos(m * lambda);
    terms.cos_m[static_cast<std::size_t>(m)] = of_m.cos;
    terms.sin_m[static_cast<std::size_t>(m)] = of_m.sin;
  }
  return terms;
}

FieldComponents field_from_terms(const DatedCoefficients& coefficients, const LatitudeTerms& latitude,
                                 const LongitudeTerms& longitude) {
  // The latitude and longitude terms must reach at least the degree of these coefficients; beyond
  // their own degree they hold zeros, and the missing terms would drop out of the sum without a
  // sign. The turn below must match geodetic_of.
  const FieldComponents geocentric = geocentric_sum(coefficients, latitude, longitude);
  FieldComponents components;
  components.north_nt = geocentric.north_nt * latitude.cd + geocentric.down_nt * latitude.sd;
  components.east_nt = geocentric.east_nt;
  components.down_nt = geocentric.down_nt * latitude.cd - geocentric.north_nt * latitude.sd;
  return components;
}

FieldStatus field_components_geocentric(const FieldModel& model, const GeocentricSite& site, double decimal_year,
                                        FieldComponents& components) {
  DateBracket bracket{};
  const FieldStatus status = bracket_date(model, decimal_year, bracket);
  if (status != FieldStatus::ok) return status;
  const DatedCoefficients coefficients = interval_coefficients(model, bracket, false);
  const SineCosine of_theta = field_sin_cos(site.colatitude_deg * to_radians);
  // The site is already geocentric, so no turn follows, and the cd and sd of these terms go
  // unused.
  components = geocentric_sum(coefficients, geocentric_terms(coefficients, of_theta.cos, of_theta.sin, site.radius_km),
                              longitude_terms(coefficients, site.longitude_deg));
  return FieldStatus::ok;
}

FieldStatus field_components_geodetic(const FieldModel& model, const GeodeticSite& site, double decimal_year,
                                      FieldComponents& components) {
  return geodetic_field(model, site, decimal_year, false, components);
}

FieldStatus field_rates_geodetic(const FieldModel& model, const GeodeticSite& site, double decimal_year,
                                 FieldComponents& rates) {
  // The rate is constant within an interval and steps at a column. On a column's date it is that
  // of the interval that begins there, except at the last column, which ends its interval.
  return geodetic_field(model, site, decimal_year, true, rates);
}

// East comes first, so that the angle is counted from north: equal north and east parts give 45
// degrees, and a field due west gives -90.
double declination_of(const FieldComponents& field) { return field_atan2(field.east_nt, field.north_nt) / to_radians; }

double declination_rate_of(const FieldComponents& field, const FieldComponents& rates) {
  const double h2 = field.north_nt * field.north_nt + field.east_nt * field.east_nt;
  if (!(h2 > 0.0)) return 0.0;
  // The derivative of the declination's arctangent by time. With north 20000, east 0 and an east
  // rate of 35, it is 35 / 20000 = 0.00175 radians, or about 0.1 degrees a year.
  return (field.north_nt * rates.east_nt - field.east_nt * rates.north_nt) / h2 / to_radians;
}

FieldResult evaluate_field(const FieldModel& model, const GeodeticSite& site, double decimal_year) {
  FieldResult result{FieldStatus::ok, FieldElements{}};
  DateBracket bracket{};
  result.status = bracket_date(model, decimal_year, bracket);
  // The elements are still all zero at this point, as the result promises for a refused date.
  if (result.status != FieldStatus::ok) return result;
  // The field and its rates from the same terms of the site.
  DatedCoefficients coefficients;
  DatedCoefficients rate_coefficients;
  // Both sets get the same lowest and highest degree, so terms made from the first serve the
  // second too.
  interval_coefficients_and_rates(model, bracket, coefficients, rate_coefficients);
  const LatitudeTerms latitude = latitude_terms(coefficients, site.latitude_deg, site.height_km);
  const LongitudeTerms longitude = longitude_terms(coefficients, site.longitude_deg);
  FieldComponents geocentric, geocentric_rates;
  geocentric_sums(coefficients, rate_coefficients, latitude, longitude, geocentric, geocentric_rates);
  const FieldComponents field = geodetic_of(geocentric, latitude);
  const FieldComponents rates = geodetic_of(geocentric_rates, latitude);
  // Kept in double: the total and the inclination are worked out from it, and each element is
  // rounded to single only when it is stored.
  const double horizontal = magnitude(field.north_nt, field.east_nt);
  FieldElements& e = result.elements;
  e.north_nt = to_single(field.north_nt);
  e.east_nt = to_single(field.east_nt);
  e.down_nt = to_single(field.down_nt);
  e.horizontal_nt = to_single(horizontal);
  e.total_nt = to_single(magnitude(horizontal, field.down_nt));
  // The horizontal part is never negative, so the angle stays between -90 and 90; a field pointing
  // straight down gives 90.
  e.inclination_deg = to_single(field_atan2(field.down_nt, horizontal) / to_radians);
  e.declination_deg = to_single(declination_of(field));
  e.declination_change_deg = to_single(declination_rate_of(field, rates));
  return result;
}

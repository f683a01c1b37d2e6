/*
 * Reads a table of coefficients at two epochs and computes the declination from it.
 * read_field_model fills four triangular arrays, and declination_degrees indexes them through the
 * same slot function. The computation interpolates the coefficients in time, sums the harmonics in
 * the geocentric frame, then turns the result back to the geodetic horizon before taking the
 * angle.
 */
#include "tools/mapgen/field_model.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr int max_degree = 13;
constexpr double reference_radius = 6371.2;  // km
constexpr double wgs84_a = 6378.137;         // km, equatorial radius
constexpr double wgs84_b = 6356.7523142;     // km, polar radius

// Packs the rows of a triangle one after another: row n starts at n * (n + 1) / 2 and has n + 1
// entries. slot(2, 1) is 4, and slot(13, 13) is 104, hence 105 slots for the full degree. It holds
// only for 0 <= m <= n; a larger m lands in the next row.
std::size_t slot(int n, int m) { return static_cast<std::size_t>(n * (n + 1) / 2 + m); }

// Cuts the next field off the front of line, so repeated calls walk along it; field is a view into
// the same text. Treating \r as a blank lets lines ending in \r\n through.
bool next_field(std::string_view& line, std::string_view& field) {
  const auto start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  const auto end = line.find_first_of(" \t\r");
  field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return true;
}

// The number must fill the whole field: "3x" is refused, and so is "+3", since from_chars takes no
// plus.
template <typename T>
bool parse_field(std::string_view& line, T& value) {
  std::string_view field;
  if (!next_field(line, field)) return false;
  const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc() && ptr == field.data() + field.size();
}

}  // namespace

std::optional<FieldModel> read_field_model(std::string_view text) {
  FieldModel model;
  const std::size_t slots = slot(max_degree, max_degree) + 1;
  // All four arrays get the full size, zero filled, whatever degree the text reaches. A
  // coefficient that is not listed, and h at m = 0, therefore adds nothing to the sums.
  model.g_first.assign(slots, 0.0);
  model.h_first.assign(slots, 0.0);
  model.g_second.assign(slots, 0.0);
  model.h_second.assign(slots, 0.0);
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view kind;
    if (!next_field(line, kind)) continue;
    int n = 0;
    int m = 0;
    double first = 0.0;
    double second = 0.0;
    if ((kind != "g" && kind != "h") || !parse_field(line, n) || !parse_field(line, m) || !parse_field(line, first) ||
        !parse_field(line, second)) {
      return std::nullopt;
    }
    std::string_view rest;
    if (next_field(line, rest)) return std::nullopt;
    // Must come before the writes below, since n and m index the arrays. h at m = 0 would only
    // ever multiply sin(0).
    if (n < 1 || n > max_degree || m < 0 || m > n || (kind == "h" && m == 0)) return std::nullopt;
    auto& a = kind == "g" ? model.g_first : model.h_first;
    auto& b = kind == "g" ? model.g_second : model.h_second;
    // A repeated n and m overwrites the earlier pair.
    a[slot(n, m)] = first;
    b[slot(n, m)] = second;
    if (n > model.degree) model.degree = n;
  }
  if (model.degree == 0) return std::nullopt;
  return model;
}

double declination_degrees(const FieldModel& model, double latitude, double longitude, double year) {
  const double to_radians = std::numbers::pi / 180.0;
  const double phi = latitude * to_radians;
  const double lambda = longitude * to_radians;
  // 0 at the first epoch and 1 at the second: with the default epochs 1992.5 gives 0.5. Nothing
  // clamps it, so a year outside them extrapolates.
  const double t = (year - model.epoch_first) / model.epoch_span;

  // Geodetic to geocentric: radius and the rotation between the two frames.
  const double a2 = wgs84_a * wgs84_a;
  const double b2 = wgs84_b * wgs84_b;
  const double sin_phi = std::sin(phi);
  const double cos_phi = std::cos(phi);
  const double rho = std::sqrt(a2 * cos_phi * cos_phi + b2 * sin_phi * sin_phi);
  const double r = std::sqrt((a2 * a2 * cos_phi * cos_phi + b2 * b2 * sin_phi * sin_phi) / (rho * rho));
  // cd and sd are the cosine and sine of the angle between the geodetic and geocentric verticals.
  // At the equator sd is 0 and r equals wgs84_a.
  const double cd = rho / r;
  const double sd = (a2 - b2) / rho * cos_phi * sin_phi / r;
  const double cos_theta = sin_phi * cd - cos_phi * sd;  // theta: geocentric colatitude
  const double sin_theta = cos_phi * cd + sin_phi * sd;

  // Schmidt semi-normalised Legendre functions and their theta derivatives.
  const int degree = model.degree;
  std::vector<double> p(slot(degree, degree) + 1, 0.0);
  std::vector<double> dp(p.size(), 0.0);
  p[slot(0, 0)] = 1.0;
  // n must rise, because each degree is built from the two before it.
  for (int n = 1; n <= degree; ++n) {
    for (int m = 0; m <= n; ++m) {
      const std::size_t k = slot(n, m);
      if (n == m) {
        // The general factor would give sqrt(1/2) at n = 1, where the Schmidt normalisation wants
        // 1.
        const double f = n == 1 ? 1.0 : std::sqrt((2.0 * n - 1.0) / (2.0 * n));
        p[k] = f * sin_theta * p[slot(n - 1, n - 1)];
        dp[k] = f * (sin_theta * dp[slot(n - 1, n - 1)] + cos_theta * p[slot(n - 1, n - 1)]);
      } else {
        const double root = std::sqrt(static_cast<double>(n * n - m * m));
        // At m = n - 1 there is no term two degrees back, and slot(n - 2, m) would point at an
        // entry of row n - 1; a zero here keeps that from being read.
        const double back = n >= 2 && m <= n - 2 ? std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) : 0.0;
        const double p2 = back != 0.0 ? p[slot(n - 2, m)] : 0.0;
        const double dp2 = back != 0.0 ? dp[slot(n - 2, m)] : 0.0;
        p[k] = ((2.0 * n - 1.0) * cos_theta * p[slot(n - 1, m)] - back * p2) / root;
        // The recurrence for p differentiated by theta, so it needs p as well as dp of the
        // previous degree.
        dp[k] =
            ((2.0 * n - 1.0) * (cos_theta * dp[slot(n - 1, m)] - sin_theta * p[slot(n - 1, m)]) - back * dp2) / root;
      }
    }
  }

  double north = 0.0;  // geocentric components, nT
  double east = 0.0;
  double down = 0.0;
  for (int n = 1; n <= degree; ++n) {
    // The components are derivatives of the potential, which raises the exponent of the radius
    // ratio from n + 1 to n + 2.
    const double scale = std::pow(reference_radius / r, n + 2);
    for (int m = 0; m <= n; ++m) {
      const std::size_t k = slot(n, m);
      const double g = model.g_first[k] + t * (model.g_second[k] - model.g_first[k]);
      const double h = model.h_first[k] + t * (model.h_second[k] - model.h_first[k]);
      const double cos_m = std::cos(m * lambda);
      const double sin_m = std::sin(m * lambda);
      north += scale * (g * cos_m + h * sin_m) * dp[k];
      east += scale * m * (g * sin_m - h * cos_m) * p[k] / sin_theta;
      down -= scale * (n + 1) * (g * cos_m + h * sin_m) * p[k];
    }
  }
  // East is the same in both frames; only north and down mix. atan2 keeps the quadrant, so the
  // angle covers -180 to 180.
  const double north_geodetic = north * cd + down * sd;
  return std::atan2(east, north_geodetic) / to_radians;
}

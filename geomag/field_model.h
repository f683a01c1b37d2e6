#pragma once

// The earth's main magnetic field from a spherical harmonic model (Schmidt
// semi-normalised Gauss coefficients in nanotesla at a number of dates,
// varying linearly between them), evaluated at a place on the WGS-84
// ellipsoid and a decimal year. The models' texts are read by model_text.h.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "geomag/harmonic_slots.h"

// The tables of a model read from a text.
struct ModelTables {
  std::vector<double> years, g, h;
  std::vector<int> column_degree;
};

// The coefficients of every column of one model. A built-in model's tables
// are constants of the program, so that a run copies none of them.
struct FieldModel {
  std::string name;               // "IGRF-14", a file's own name for it, or what the caller names it
  int min_degree = 1;             // lowest degree n present
  int max_degree = 0;             // highest degree n present
  std::span<const double> years;  // the columns' decimal years, strictly ascending, at least two
  // g(n, m) and h(n, m) of column c at c * slots + n * (n + 1) / 2 + m; absent ones are zero.
  std::span<const double> g;
  std::span<const double> h;
  std::span<const int> column_degree;         // per column, the highest degree with a coefficient other than zero
  std::shared_ptr<const ModelTables> tables;  // what the spans show for a model read from a text
};

// The model over tables read from a text: its spans show them.
void adopt_tables(FieldModel& model, std::shared_ptr<const ModelTables> tables);

// At one place and date, geodetic frame.
struct FieldElements {
  float north_nt, east_nt, down_nt;  // X, Y, Z in nanotesla
  float horizontal_nt, total_nt;     // H, F
  float inclination_deg;             // I, positive down
  float declination_deg;             // D, positive east
  float declination_change_deg;      // how many degrees D changes by a year, east positive
};

struct GeodeticSite {
  double latitude_deg;   // WGS-84 geodetic, north positive
  double longitude_deg;  // east positive
  double height_km;      // above the ellipsoid
};

enum class FieldStatus { ok, date_before_model, date_after_model };
struct FieldResult {
  FieldStatus status;
  FieldElements elements;  // zero unless status is ok
};

double model_first_year(const FieldModel&);  // 1900.0 for IGRF-14
double model_last_year(const FieldModel&);   // 2030.0
const char* model_name(const FieldModel&);   // "IGRF-14"

// The field at the site and date; a date outside the model's span is refused,
// never extrapolated.
FieldResult evaluate_field(const FieldModel&, const GeodeticSite&, double decimal_year);

// Why a date was refused: "date 2031.00 is after the model's last year 2030.0";
// empty for ok.
std::string field_status_message(const FieldModel&, FieldStatus, double decimal_year);

// The components before they are stored, for callers that keep computing with
// them (the tests against published geocentric values, a map's contours).
struct FieldComponents {
  double north_nt = 0.0;  // X
  double east_nt = 0.0;   // Y
  double down_nt = 0.0;   // Z
};
struct GeocentricSite {
  double colatitude_deg;  // from the north pole, 0..180
  double longitude_deg;   // east positive
  double radius_km;       // from the earth's centre
};
// In the geocentric frame (X along the meridian of the sphere).
FieldStatus field_components_geocentric(const FieldModel&, const GeocentricSite&, double decimal_year,
                                        FieldComponents& components);
// Rotated into the geodetic frame (X along the ellipsoid's meridian).
FieldStatus field_components_geodetic(const FieldModel&, const GeodeticSite&, double decimal_year,
                                      FieldComponents& components);
// Degrees east of north, from geodetic components.
double declination_of(const FieldComponents&);

// How fast the components change at the site and date, nanotesla a year (the
// model's secular variation between the columns around the date).
FieldStatus field_rates_geodetic(const FieldModel&, const GeodeticSite&, double decimal_year, FieldComponents& rates);
// Degrees a year the declination changes by, east positive; zero where the
// horizontal field vanishes.
double declination_rate_of(const FieldComponents& field, const FieldComponents& rates);

// One date's coefficients and the terms of one latitude and one longitude,
// for a grid of points: the Legendre functions are worked out once a
// latitude, the sines and cosines once a longitude, and each point is only
// their sum. The same arithmetic as field_components_geodetic at height 0.
struct DatedCoefficients {
  int min_degree = 1;
  int degree = 0;                          // highest degree with a coefficient other than zero
  std::array<double, harmonic_slots> g{};  // at harmonic_slot(n, m)
  std::array<double, harmonic_slots> h{};
};
FieldStatus coefficients_at(const FieldModel&, double decimal_year, DatedCoefficients& coefficients);
struct LatitudeTerms {
  double sin_theta = 0.0;                            // of the geocentric colatitude, kept off zero at the poles
  double cd = 1.0, sd = 0.0;                         // the turn from the geocentric to the geodetic frame
  std::array<double, harmonic_slots> p{};            // Legendre functions
  std::array<double, harmonic_slots> dp{};           // and their colatitude derivatives
  std::array<double, max_model_degree + 1> scale{};  // (reference radius / r)^(n + 2)
};
LatitudeTerms latitude_terms(const DatedCoefficients&, double geodetic_latitude_deg, double height_km);
struct LongitudeTerms {
  std::array<double, max_model_degree + 1> cos_m{}, sin_m{};  // of m times the longitude
};
LongitudeTerms longitude_terms(const DatedCoefficients&, double longitude_deg);
FieldComponents field_from_terms(const DatedCoefficients&, const LatitudeTerms&, const LongitudeTerms&);

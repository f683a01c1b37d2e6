#pragma once

// Main geomagnetic field from spherical harmonic coefficients (Schmidt
// semi-normalised, nanotesla), synthesised at the earth's surface.

#include <optional>
#include <string_view>
#include <vector>

struct FieldModel {
  int degree = 0;               // highest degree n present
  double epoch_first = 1990.0;  // years; the first column's epoch
  double epoch_span = 5.0;      // years from the first column to the second
  std::vector<double> g_first;  // g[n][m] at index n * (n + 1) / 2 + m, first epoch
  std::vector<double> h_first;
  std::vector<double> g_second;  // the same at the second epoch
  std::vector<double> h_second;
};

// Reads lines "g n m first second" / "h n m first second"; '#' starts a comment.
// Returns nothing for a line it cannot read or a degree above 13.
std::optional<FieldModel> read_field_model(std::string_view text);

// Declination (degrees, east positive) at geodetic latitude and longitude
// (degrees, east positive) on the WGS84 ellipsoid at height 0, for a decimal
// year between the model's two epochs, to the model's full degree.
double declination_degrees(const FieldModel& model, double latitude, double longitude, double year);

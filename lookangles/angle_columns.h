#pragma once

#include <string>

struct LookAngles;

// The three angle columns of a listing row and of the report, at most 7
// characters each, or the words NO LOOK ANGLE.
struct AngleColumns {
  std::string elevation;
  std::string true_azimuth;
  std::string magnetic_azimuth;
};

AngleColumns angle_columns(const LookAngles& angles);

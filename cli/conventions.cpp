#include "cli/conventions.h"

#include <cmath>

#include "console/single.h"

float longitude_east_from_west(float longitude_west) { return -longitude_west; }
float longitude_west_from_east(float longitude_east) { return -longitude_east; }

float added_declination_from_east(float declination_east) { return -declination_east; }
float east_declination_from_added(float added_declination) { return -added_declination; }

float fold_degrees(double degrees) {
  double folded = std::fmod(degrees, 360.0);
  if (folded < 0.0) folded += 360.0;
  float stored = to_single(folded);
  // A tiny negative angle folds to just under 360 in double, which rounds up.
  return stored >= 360.0f ? 0.0f : stored;
}

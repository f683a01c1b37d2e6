#include "pointing/units.h"

#include <cmath>

float fold_degrees(double degrees) {
  double folded = std::fmod(degrees, 360.0);
  if (folded < 0.0) folded += 360.0;
  const auto stored = static_cast<float>(folded);
  // A tiny negative angle folds to just under 360 in double, which rounds up.
  return stored >= 360.0f ? 0.0f : stored;
}

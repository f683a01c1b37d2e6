#include "lookangles/angle_columns.h"

#include "console/text.h"
#include "lookangles/look_angle_math.h"

namespace {

// The columns are 7 characters wide: cut, not rounded.
std::string angle_text(float value) { return left_text(number_to_text(value), 7); }

}  // namespace

AngleColumns angle_columns(const LookAngles& angles) {
  if (!angles.has_look_angle) return {"    NO", "  LOOK", "  ANGLE"};
  // The elevation keeps its sign: a satellite below the horizon shows negative.
  return {angle_text(angles.elevation), angle_text(angles.true_azimuth), angle_text(angles.magnetic_azimuth)};
}

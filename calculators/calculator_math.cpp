/*
 * Works out dish focal lengths and f/D ratios, concrete volumes for pads and piers, the premix
 * bags to buy and a centring column. Arithmetic is done in double and narrowed through to_single
 * at each stored result, so later figures build on narrowed ones. The accept functions run the
 * same compute functions to reject sizes whose result is not finite.
 */
#include "calculators/calculator_math.h"

#include <cmath>
#include <limits>

#include "console/single.h"

float compute_focal_length(float diameter, float depth) {
  const double d = diameter;
  // For example, diameter 120 and depth 20 give 120 * (120 / 320) = 45.
  return to_single(d * (d / (double(depth) * 16.0)));
}

float compute_fd_ratio(float focal_length, float diameter) {
  return to_single(double(focal_length) / double(diameter));
}

int compute_centring_offset(int description_length) {
  // Descriptions of 80 characters or more give zero or less here and start at column 0.
  const float offset = to_single((80.0 - description_length) / 2.0);
  if (offset <= 0) return 0;
  // Halves go to the even neighbour: 32.5 gives 32, 33.5 gives 34.
  const double whole = std::floor(offset);
  const double fraction = offset - whole;
  int rounded = static_cast<int>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && rounded % 2 != 0)) ++rounded;
  return rounded;
}

namespace {

// Yards come from the narrowed feet, not from the inches, so changing the order can alter the last
// digit.
ConcreteVolume volume_from_cubic_inches(float cubic_inches) {
  ConcreteVolume volume{};
  volume.cubic_inches = cubic_inches;
  volume.cubic_feet = to_single(double(volume.cubic_inches) / cubic_inches_per_foot);
  volume.cubic_yards = to_single(double(volume.cubic_feet) / cubic_feet_per_yard);
  return volume;
}

// NaN fails every comparison, so it is refused as well.
bool at_least(float value, float minimum) { return std::isfinite(value) && value >= minimum; }

}  // namespace

ConcreteVolume compute_pad_volume(float width, float length, float depth) {
  return volume_from_cubic_inches(to_single((double(width) * double(length)) * double(depth)));
}

ConcreteVolume compute_pier_volume(float diameter, float depth) {
  const float radius = to_single(double(diameter) / 2.0);
  const double r = radius;
  return volume_from_cubic_inches(to_single(((double(pier_pi) * r) * r) * double(depth)));
}

// Strictly less: exactly one cubic yard is not shown in feet.
bool show_pad_in_cubic_feet(const ConcreteVolume& volume) { return volume.cubic_feet < to_single(cubic_feet_per_yard); }

bool show_pier_in_cubic_feet(const ConcreteVolume& volume) { return volume.cubic_yards < 1.0f; }

bool accept_dish_size(float diameter, float depth) {
  if (!at_least(diameter, smallest_dish_dimension) || !at_least(depth, smallest_dish_dimension)) return false;
  // Dimensions that pass the minimum can still overflow a float when combined.
  return std::isfinite(compute_focal_length(diameter, depth));
}

bool accept_pad_size(float width, float length, float depth) {
  const float minimum = smallest_foundation_dimension;
  if (!at_least(width, minimum) || !at_least(length, minimum) || !at_least(depth, minimum)) return false;
  return std::isfinite(compute_pad_volume(width, length, depth).cubic_inches);
}

bool accept_pier_size(float diameter, float depth) {
  const float minimum = smallest_foundation_dimension;
  if (!at_least(diameter, minimum) || !at_least(depth, minimum)) return false;
  return std::isfinite(compute_pier_volume(diameter, depth).cubic_inches);
}

std::optional<int> premix_bags_for(float cubic_feet) {
  // The slack absorbs rounding noise before rounding up: 3.00005 bags gives 3, 3.001 gives 4.
  const double bags = std::ceil(double(cubic_feet) / premix_bag_cubic_feet - 1e-4);
  // NaN fails both comparisons.
  if (!(bags >= 0.0 && bags <= double(std::numeric_limits<int>::max()))) return std::nullopt;
  return static_cast<int>(bags);
}

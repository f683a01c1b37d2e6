#pragma once

#include <optional>

// The arithmetic of the three calculators, kept apart from their screens.
// Every result is stored in single precision; each expression is evaluated
// in double and rounded once, when it is stored.

// Dimensions of a dish are typed in inches and must be at least 1; those of
// a pad or a pier at least 0.01 (the single-precision value of it).
constexpr float smallest_dish_dimension = 1.0f;
constexpr float smallest_foundation_dimension = 0.01f;

// Cubic inches in a cubic foot, cubic feet in a cubic yard.
constexpr double cubic_inches_per_foot = 1728.0;
constexpr double cubic_feet_per_yard = 27.0;

// The figure used for pi, held in single precision: the pier volumes depend on
// exactly this value, not on a more exact one.
constexpr float pier_pi = 3.14159f;

// Focal length of a paraboloid in inches, D * D / (16 d), formed as
// D * (D / (d * 16)).
float compute_focal_length(float diameter, float depth);

// Focal length divided by diameter, from the stored focal length.
float compute_fd_ratio(float focal_length, float diameter);

// Blanks in front of a description of this many characters so that it stands
// centred in 80 columns: (80 - length) / 2, halves to the even neighbour, never
// negative.
int compute_centring_offset(int description_length);

// A volume of concrete in the three units the calculators use.
struct ConcreteVolume {
  float cubic_inches;
  float cubic_feet;   // from the stored cubic inches
  float cubic_yards;  // from the stored cubic feet
};

// (width * length) * depth, all in inches.
ConcreteVolume compute_pad_volume(float width, float length, float depth);

// ((pi * radius) * radius) * depth, the radius being half the diameter.
ConcreteVolume compute_pier_volume(float diameter, float depth);

// A pad is shown in cubic feet under 27 of them, a pier under one cubic yard.
bool show_pad_in_cubic_feet(const ConcreteVolume& volume);
bool show_pier_in_cubic_feet(const ConcreteVolume& volume);

// Whether typed dimensions can be accepted. Each question passes the values
// accepted so far, the one just typed, and the smallest accepted value for
// the ones still to come. A value is refused when it is below the minimum or
// when the result would overflow single precision even with every dimension
// still to come at its minimum: since the results grow with every dimension,
// a smaller value always gets past the question, and once the last dimension
// is asked for, one at its minimum is sure to give a finite result.
bool accept_dish_size(float diameter, float depth);
bool accept_pad_size(float width, float length, float depth);
bool accept_pier_size(float diameter, float depth);

// A premix bag of 80 pounds makes 0.60 cubic feet of concrete.
constexpr double premix_bag_cubic_feet = 0.60;
// Whole bags for a volume; a volume a hair over a whole number of bags (the
// rounding of single precision) needs no extra one. Nothing for a volume
// whose count is not a number an int holds.
std::optional<int> premix_bags_for(float cubic_feet);

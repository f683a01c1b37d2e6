#pragma once

// Sine, cosine and arctangent for the field synthesis, within one unit in the
// last place of the C library's. They are the field's own because libm keeps
// the tables of its sin, cos, atan2 and pow in five 64 kB windows of its file:
// a one-answer run such as `declination` took five page faults for them, more
// than half of what the answer cost beyond the program's start. Arguments too
// large for the short reduction here, and those that are not finite, go to the
// C library.

struct SineCosine {
  double sin;
  double cos;
};

// Of an angle in radians.
SineCosine field_sin_cos(double radians);

// The angle of the point (x, y) in radians, -pi..pi, quadrants, signed zeros
// and infinities as std::atan2 gives them.
double field_atan2(double y, double x);

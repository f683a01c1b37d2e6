#pragma once

#include <limits>

// Every quantity of the system is stored in single precision. Expressions are
// evaluated in double and rounded here, once, when their result is stored, so
// a reader sees every place where a rounding happens. A value beyond the
// single range becomes an infinity, as the hardware rounds it, rather than
// relying on an out-of-range conversion.
inline float to_single(double value) {
  // Halfway between the largest float and the next power of two.
  constexpr double overflow_edge = 0x1.ffffffp127;
  if (value >= overflow_edge) return std::numeric_limits<float>::infinity();
  if (value <= -overflow_edge) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

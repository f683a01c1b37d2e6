#pragma once

// Every quantity of the system is stored in single precision. Expressions are
// evaluated in double and rounded here, once, when their result is stored, so
// a reader sees every place where a rounding happens.
inline float to_single(double value) { return static_cast<float>(value); }

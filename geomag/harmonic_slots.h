#pragma once

#include <cstddef>

// Highest degree a model may have: the stack arrays of one evaluation are sized by it.
inline constexpr int max_model_degree = 20;

// Where coefficient or Legendre function (n, m), 0 <= m <= n, stands in a flat array.
constexpr std::size_t harmonic_slot(int n, int m) { return static_cast<std::size_t>(n * (n + 1) / 2 + m); }
inline constexpr std::size_t harmonic_slots = harmonic_slot(max_model_degree, max_model_degree) + 1;

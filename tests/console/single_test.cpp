// Storing a double result in single precision.
#include <gtest/gtest.h>

#include <limits>

#include "console/single.h"

namespace {

TEST(SinglePrecision, StoringRoundsOnceAndOverflowsToInfinity) {
  constexpr double largest = 3.4028234663852886e38;  // the largest float
  constexpr float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    double value;
    float expected;
  } cases[] = {
      {0.1, 0.1f},
      {2.0 / 3.0, 0.6666667f},
      {largest, 3.4028234663852886e38f},
      {largest * (1 + 0x1p-25), 3.4028234663852886e38f},  // below halfway: rounds down
      {0x1.ffffffp127, infinity},                         // halfway: rounds to even, up
      {1e300, infinity},
      {-1e300, -infinity},
      {1e-50, 0.0f},
  };
  for (auto c : cases) EXPECT_EQ(to_single(c.value), c.expected) << c.value;
}

}  // namespace

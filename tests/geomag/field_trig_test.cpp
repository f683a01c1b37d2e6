/*
 * Holds field_sin_cos and field_atan2 to the standard library's results, measured in representable
 * doubles instead of a fixed tolerance. Ordinary arguments may differ by one step; very large
 * angles, zeros and infinities have to match exactly, or be NaN where the library gives NaN.
 * ulps_apart does the measuring, and hard_angles supplies the awkward angles to which random ones
 * are added. The generators have fixed seeds, so a failure can be repeated.
 */
#include "geomag/field_trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// How many doubles lie between a and b (0 when equal, both zeros alike).
std::int64_t ulps_apart(double a, double b) {
  // Negative doubles have the sign bit set and their bits grow with magnitude, so subtracting from
  // the minimum turns them round into one rising scale. -0.0 has just the sign bit and maps to 0;
  // the negative double nearest zero maps to -1, two steps from the smallest positive one.
  const auto ordered = [](double v) {
    const std::int64_t bits = std::bit_cast<std::int64_t>(v);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// Angles where the reduction is hard: next to multiples of pi / 2 (the sine or
// cosine nearly cancels), the edges of the octants, the tiny and the large.
std::vector<double> hard_angles() {
  std::vector<double> angles = {0.0,
                                0x1p-1074,
                                0x1p-30,
                                0x1p-27,
                                1e-9,
                                0.5,
                                0.785398163397448,
                                0.7853981633974484,
                                2.35619449019234,
                                3.141592653589793,
                                1e4,
                                99999.9,
                                1e5};
  for (int k = -64; k <= 64; ++k) {
    const double near = k * 1.5707963267948966;
    double below = near, above = near;
    for (int step = 0; step < 4; ++step) {
      // Stepping towards a far bound moves one double at a time, so four neighbours on each side
      // of the multiple are tried.
      below = std::nextafter(below, -1e9);
      above = std::nextafter(above, 1e9);
      angles.push_back(below);
      angles.push_back(above);
    }
    angles.push_back(near);
    // Odd k gives the octant edges between multiples of pi / 2.
    angles.push_back(k * 0.7853981633974483);
  }
  // The count is taken first because the loop lengthens the vector it reads; 0.0 also gains its
  // negative twin here.
  const std::size_t count = angles.size();
  for (std::size_t i = 0; i < count; ++i) angles.push_back(-angles[i]);
  return angles;
}

TEST(FieldTrig, SineAndCosineWithinOneUnitOfTheLibrary) {
  std::vector<double> angles = hard_angles();
  std::mt19937_64 random(20261225);
  // The field's angles: latitudes, colatitudes and up to 20 times a longitude.
  std::uniform_real_distribution<double> field_range(-70.0, 70.0);
  std::uniform_real_distribution<double> wide_range(-1e5, 1e5);
  // Twenty times a longitude of pi is 62.8, inside the limit of 70.
  for (int i = 0; i < 300000; ++i) angles.push_back(field_range(random));
  for (int i = 0; i < 50000; ++i) angles.push_back(wide_range(random));
  for (int e = -40; e <= 16; ++e) angles.push_back(std::ldexp(1.2345, e));
  for (const double x : angles) {
    const SineCosine got = field_sin_cos(x);
    ASSERT_LE(ulps_apart(got.sin, std::sin(x)), 1) << "sin of " << x;
    ASSERT_LE(ulps_apart(got.cos, std::cos(x)), 1) << "cos of " << x;
  }
}

TEST(FieldTrig, SineAndCosineOutsideTheShortRangeAreTheLibrarys) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  for (const double x : {1e5 + 1.0, -3e7, 1e300, infinity, -infinity}) {
    const SineCosine got = field_sin_cos(x);
    const double sin_x = std::sin(x), cos_x = std::cos(x);
    // The sine of an infinity is NaN, which equals nothing, so equality cannot test it.
    if (std::isnan(sin_x)) {
      EXPECT_TRUE(std::isnan(got.sin) && std::isnan(got.cos)) << x;
    } else {
      EXPECT_EQ(got.sin, sin_x) << x;
      EXPECT_EQ(got.cos, cos_x) << x;
    }
  }
  const SineCosine nan = field_sin_cos(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(nan.sin) && std::isnan(nan.cos));
  // The sign is asked for directly because 0.0 == -0.0.
  EXPECT_TRUE(std::signbit(field_sin_cos(-0.0).sin));
}

TEST(FieldTrig, ArctangentWithinOneUnitOfTheLibrary) {
  std::mt19937_64 random(1225);
  std::uniform_real_distribution<double> component(-60000.0, 60000.0);  // nT, as the field's are
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-80, 80);
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 200000; ++i) points.emplace_back(component(random), component(random));
  for (int i = 0; i < 100000; ++i) {
    // Separate exponents spread the ratio y / x far beyond that of two typical field components.
    points.emplace_back(std::ldexp(mantissa(random), exponent(random)), std::ldexp(mantissa(random), exponent(random)));
  }
  // Ratios on the edges of the arctangent's intervals, on both axes and the diagonals.
  for (const double t : {0x1p-28, 0.4375, 0.6875, 1.0, 1.1875, 2.4375, 0x1p66, 1e300}) {
    for (const double sx : {1.0, -1.0}) {
      for (const double sy : {1.0, -1.0}) {
        points.emplace_back(sy * t, sx);
        points.emplace_back(sy * std::nextafter(t, 0.0), sx);
        // Swapping the roles gives the ratio 1 / t, for example 0.41 for t = 2.4375.
        points.emplace_back(sy, sx * t);
      }
    }
  }
  for (const auto& [y, x] : points) {
    ASSERT_LE(ulps_apart(field_atan2(y, x), std::atan2(y, x)), 1) << "atan2(" << y << ", " << x << ")";
  }
}

TEST(FieldTrig, ArctangentOfZerosAndInfinitiesIsTheLibrarys) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const double values[] = {0.0, -0.0, 1.0, -1.0, 0x1p-1074, infinity, -infinity};
  for (const double y : values) {
    for (const double x : values) {
      const double got = field_atan2(y, x), want = std::atan2(y, x);
      EXPECT_EQ(got, want) << "atan2(" << y << ", " << x << ")";
      // Equality cannot tell 0.0 from -0.0, and a zero y keeps its sign in the result when x is
      // positive.
      EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << y << ", " << x << ")";
    }
  }
  EXPECT_TRUE(std::isnan(field_atan2(std::numeric_limits<double>::quiet_NaN(), 1.0)));
  EXPECT_TRUE(std::isnan(field_atan2(1.0, std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace

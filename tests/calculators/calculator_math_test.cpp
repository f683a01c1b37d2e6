#include "calculators/calculator_math.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(FocalLengthMath, ParaboloidFocusAndRatio) {
  struct Case {
    float diameter, depth, focal_length, fd_ratio;
  };
  const Case cases[] = {
      {120, 15, 60, 0.5f},       // a 10 foot dish
      {1, 1, 0.0625f, 0.0625f},  // the smallest dish: a sixteenth of an inch
      {400, 1, 10000, 25},       // wider than the screen's picture
      {36, 4.5f, 18, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameter << " x " << c.depth);
    const float focal = compute_focal_length(c.diameter, c.depth);
    EXPECT_EQ(focal, c.focal_length);
    EXPECT_EQ(compute_fd_ratio(focal, c.diameter), c.fd_ratio);
  }
}

TEST(FocalLengthMath, RatioComesFromTheStoredFocalLength) {
  // 100 x 7: D*D/(16 d) = 89.2857142857...; the ratio is taken from the
  // single-precision focal length, not from the exact quotient.
  const float focal = compute_focal_length(100, 7);
  EXPECT_EQ(focal, float(100.0 * (100.0 / 112.0)));
  EXPECT_EQ(compute_fd_ratio(focal, 100), float(double(focal) / 100.0));
}

TEST(CentringOffset, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int length, offset;
  };
  const Case cases[] = {
      {1, 40},             // 39.5
      {2, 39},  {13, 34},  // 33.5
      {14, 33}, {15, 32},  // 32.5
      {17, 32},            // 31.5
      {79, 0},             // 0.5
      {80, 0},  {81, 0},  {255, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(compute_centring_offset(c.length), c.offset);
  }
}

TEST(PadVolume, UnitsAndUnitRule) {
  struct Case {
    float width, length, depth;
    float cubic_inches, cubic_feet, cubic_yards;
    bool in_feet;
  };
  const Case cases[] = {
      {24, 24, 4, 2304, float(2304.0 / 1728.0), float(float(2304.0 / 1728.0) / 27.0), true},
      {36, 36, 36, 46656, 27, 1, false},  // exactly 27 cubic feet shows in yards
      {120, 120, 4, 57600, float(57600.0 / 1728.0), float(float(57600.0 / 1728.0) / 27.0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.length << " x " << c.depth);
    const ConcreteVolume volume = compute_pad_volume(c.width, c.length, c.depth);
    EXPECT_EQ(volume.cubic_inches, c.cubic_inches);
    EXPECT_EQ(volume.cubic_feet, c.cubic_feet);
    EXPECT_EQ(volume.cubic_yards, c.cubic_yards);
    EXPECT_EQ(show_pad_in_cubic_feet(volume), c.in_feet);
  }
  EXPECT_NEAR(compute_pad_volume(24, 24, 4).cubic_feet, 1.333f, 0.001f);
  EXPECT_NEAR(compute_pad_volume(120, 120, 4).cubic_yards, 1.23f, 0.005f);
}

TEST(PadVolume, ThresholdIsTwentySevenCubicFeet) {
  const float just_under = std::nextafter(27.0f, 0.0f);
  EXPECT_TRUE(show_pad_in_cubic_feet({0, just_under, 0}));
  EXPECT_FALSE(show_pad_in_cubic_feet({0, 27, 1}));
}

// A figure given to so many decimals: the value rounds to it.
testing::AssertionResult rounds_to(float value, double figure, int decimals) {
  const double half_unit = 0.5 * std::pow(10.0, -decimals);
  if (std::fabs(value - figure) <= half_unit) return testing::AssertionSuccess();
  return testing::AssertionFailure() << value << " does not round to " << figure;
}

TEST(PierVolume, UnitsAndUnitRule) {
  struct Case {
    float diameter, depth;
    double cubic_inches, cubic_feet, cubic_yards;  // as rounded to the decimals below
    int inch_decimals, feet_decimals, yard_decimals;
    bool in_feet;
  };
  const Case cases[] = {
      {12, 48, 5428.67, 3.14, 0.116, 2, 2, 3, true},
      {36, 72, 73287, 42.41, 1.57, 0, 2, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameter << " x " << c.depth);
    const ConcreteVolume volume = compute_pier_volume(c.diameter, c.depth);
    EXPECT_TRUE(rounds_to(volume.cubic_inches, c.cubic_inches, c.inch_decimals));
    EXPECT_TRUE(rounds_to(volume.cubic_feet, c.cubic_feet, c.feet_decimals));
    EXPECT_TRUE(rounds_to(volume.cubic_yards, c.cubic_yards, c.yard_decimals));
    EXPECT_EQ(volume.cubic_feet, float(double(volume.cubic_inches) / 1728.0));
    EXPECT_EQ(volume.cubic_yards, float(double(volume.cubic_feet) / 27.0));
    EXPECT_EQ(show_pier_in_cubic_feet(volume), c.in_feet);
  }
}

TEST(PierVolume, UsesTheFiveDecimalPi) {
  // 2000 across, 1000 deep: 3.14159e9 cubic inches; a more exact pi would
  // give 3.1415927e9, ten single-precision steps away.
  const float cubic_inches = compute_pier_volume(2000, 1000).cubic_inches;
  EXPECT_NEAR(cubic_inches, 3.14159e9, 200.0);
  EXPECT_GT(std::fabs(cubic_inches - 3.14159265e9), 2000.0);
}

TEST(PierVolume, ThresholdIsOneCubicYard) {
  EXPECT_TRUE(show_pier_in_cubic_feet({0, 26, std::nextafter(1.0f, 0.0f)}));
  EXPECT_FALSE(show_pier_in_cubic_feet({0, 27, 1}));
}

constexpr float least = smallest_foundation_dimension;
constexpr float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

TEST(AcceptDimensions, DishSizes) {
  struct Case {
    float diameter, depth;
    bool accepted;
  };
  const Case cases[] = {
      {1, 1, true},
      {0.99f, 1, false},
      {1, 0.99f, false},
      {0, 1, false},
      {-5, 1, false},
      {1, -5, false},
      {inf, 1, false},
      {nan, 1, false},
      {1, nan, false},
      // The diameter question checks with the smallest depth, 1:
      // D*D/16 passes the single-precision range beyond about 7.38e19.
      {7e19f, 1, true},
      {1e20f, 1, false},
      {FLT_MAX, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameter << " x " << c.depth);
    EXPECT_EQ(accept_dish_size(c.diameter, c.depth), c.accepted);
  }
}

TEST(AcceptDimensions, EveryDepthFitsADiameterThatPassed) {
  // A diameter accepted with the smallest depth leaves every larger depth
  // acceptable, so the depth question never refuses for size.
  for (float diameter : {7e19f, 7.3e19f, 1e10f}) {
    ASSERT_TRUE(accept_dish_size(diameter, smallest_dish_dimension));
    for (float depth : {1.0f, 1.5f, 1e10f, FLT_MAX}) {
      SCOPED_TRACE(testing::Message() << diameter << " x " << depth);
      EXPECT_TRUE(accept_dish_size(diameter, depth));
      EXPECT_TRUE(std::isfinite(compute_focal_length(diameter, depth)));
    }
  }
}

TEST(AcceptDimensions, PadSizes) {
  struct Case {
    float width, length, depth;
    bool accepted;
  };
  const Case cases[] = {
      {0.01f, least, least, true},   {0.009f, least, least, false},
      {least, 0.009f, least, false}, {least, least, 0.009f, false},
      {0, least, least, false},      {-1, least, least, false},
      {inf, least, least, false},    {nan, least, least, false},
      {1e30f, least, least, true},                                // width 1e30: 1e26 at the smallest length and depth
      {1e30f, 1e30f, least, false},                               // length refused: 1e58 even at the smallest depth
      {1e30f, 1e5f, least, true},    {1e30f, 1e5f, 1e5f, false},  // depth refused: 1e40
      {1e30f, 1e5f, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.length << " x " << c.depth);
    EXPECT_EQ(accept_pad_size(c.width, c.length, c.depth), c.accepted);
  }
}

TEST(AcceptDimensions, PierSizes) {
  struct Case {
    float diameter, depth;
    bool accepted;
  };
  const Case cases[] =
      {
          {0.01f, least, true},  {0.0099f, least, false}, {least, 0.0099f, false},
          {0, least, false},     {-3, least, false},      {least, -3, false},
          {inf, least, false},   {least, nan, false},     {1e18f, least, true},  // 7.85e33 at the smallest depth
          {1e30f, least, false},  // diameter refused: 7.85e57 even at the smallest depth
          {1e18f, 1e10f, false},  // depth refused: 7.85e45
          {1e18f, 100, true},
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameter << " x " << c.depth);
    EXPECT_EQ(accept_pier_size(c.diameter, c.depth), c.accepted);
  }
}

TEST(PremixBags, RoundedUpAndCheckedForAnInt) {
  EXPECT_EQ(premix_bags_for(0.0001f), 1);
  EXPECT_EQ(premix_bags_for(0.6f), 1);
  EXPECT_EQ(premix_bags_for(0.61f), 2);
  EXPECT_EQ(premix_bags_for(1.2f), 2);
  EXPECT_EQ(premix_bags_for(0.0f), 0);
  // An int counts up to 2147483647 bags, 1288490188.2 cubic feet.
  EXPECT_EQ(premix_bags_for(1.2e9f), 2000000000);
  EXPECT_FALSE(premix_bags_for(1.3e9f).has_value());
  EXPECT_FALSE(premix_bags_for(std::numeric_limits<float>::infinity()).has_value());
  EXPECT_FALSE(premix_bags_for(std::numeric_limits<float>::quiet_NaN()).has_value());
  EXPECT_FALSE(premix_bags_for(-1.0f).has_value());
}

}  // namespace

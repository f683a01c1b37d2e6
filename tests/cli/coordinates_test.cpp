/*
 * Checks how latitudes, longitudes and declinations are read from text and written with a side
 * letter. Each reading case pairs a text with its degrees, or with nothing if it must be refused,
 * and one test body per axis runs through its own table. South and west are negative throughout.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/coordinates.h"

namespace {

struct AngleCase {
  const char* text;
  std::optional<double> degrees;
};

// GoogleTest picks this up by overload when it prints a case; the quotes make an empty text
// visible.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class LatitudeText : public testing::TestWithParam<AngleCase> {};
class LongitudeText : public testing::TestWithParam<AngleCase> {};

TEST_P(LatitudeText, Reads) {
  const std::optional<float> got = parse_latitude(GetParam().text);
  // Stops the test on a mismatch, so the expected degrees are dereferenced below only when they
  // exist.
  ASSERT_EQ(got.has_value(), GetParam().degrees.has_value());
  if (got) {
    EXPECT_NEAR(*got, *GetParam().degrees, 1e-5);
  }
}

TEST_P(LongitudeText, Reads) {
  const std::optional<float> got = parse_longitude(GetParam().text);
  ASSERT_EQ(got.has_value(), GetParam().degrees.has_value());
  if (got) {
    // The result is a float, which near 151.2 can be off by about 7.6e-6, so the tolerance cannot
    // be much tighter.
    EXPECT_NEAR(*got, *GetParam().degrees, 1e-5);
  }
}

// The sign covers minutes and seconds too: -74:0:21 is -(74 + 21 / 3600), about -74.0058, not
// -73.9942.
INSTANTIATE_TEST_SUITE_P(Forms, LatitudeText,
                         testing::Values(AngleCase{"40.5", 40.5}, AngleCase{"-33.9", -33.9}, AngleCase{"+12", 12.0},
                                         AngleCase{"40.5N", 40.5}, AngleCase{"40.5s", -40.5},
                                         AngleCase{"40:30:15N", 40.0 + 30 / 60.0 + 15 / 3600.0},
                                         AngleCase{"-74:0:21", -(74.0 + 21 / 3600.0)}, AngleCase{"40:30", 40.5},
                                         AngleCase{"40:30.5", 40.0 + 30.5 / 60.0}, AngleCase{"90S", -90.0},
                                         AngleCase{"0", 0.0},
                                         // refused: out of range, mixed sign and side, the other axis' letter,
                                         // minutes of 60, a fraction before a colon, an exponent, nothing
                                         AngleCase{"90.01", std::nullopt}, AngleCase{"-40N", std::nullopt},
                                         AngleCase{"40E", std::nullopt}, AngleCase{"40:60", std::nullopt},
                                         AngleCase{"40:30:60", std::nullopt}, AngleCase{"40.5:30", std::nullopt},
                                         AngleCase{"4e1", std::nullopt}, AngleCase{"", std::nullopt},
                                         AngleCase{"N", std::nullopt}, AngleCase{"40:30:15:1", std::nullopt},
                                         AngleCase{"40 N", std::nullopt}, AngleCase{"nan", std::nullopt}));

// The limit itself is accepted and half a degree more is not. N is refused here just as E is for a
// latitude.
INSTANTIATE_TEST_SUITE_P(Forms, LongitudeText,
                         testing::Values(AngleCase{"100W", -100.0}, AngleCase{"100.25w", -100.25},
                                         AngleCase{"151.2E", 151.2}, AngleCase{"-100:15", -100.25},
                                         AngleCase{"180", 180.0}, AngleCase{"180.5W", std::nullopt},
                                         AngleCase{"100N", std::nullopt}, AngleCase{"--100", std::nullopt}));

TEST(Conventions, Sides) {
  // The side letter replaces the sign, so -33.9 is written without a minus.
  EXPECT_EQ(latitude_text(-33.9f), "33.9000\u00b0 S");
  EXPECT_EQ(longitude_text(-100.25f), "100.2500\u00b0 W");
  EXPECT_EQ(declination_text(14.853f), "14.85\u00b0 E");
  EXPECT_EQ(declination_text(-3.4f), "3.40\u00b0 W");
  EXPECT_EQ(parse_declination("3.4W"), -3.4f);
  EXPECT_EQ(parse_declination("-3.4"), -3.4f);
  // Declinations take decimal degrees only; the colon form that works for a site is refused.
  EXPECT_FALSE(parse_declination("3:30E"));
}

}  // namespace

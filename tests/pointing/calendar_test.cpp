// The calendar against day counts and dates worked out by hand.
#include <gtest/gtest.h>

#include "pointing/calendar.h"
#include "pointing/units.h"

namespace {

TEST(Dates, OnlyDaysThatExist) {
  ASSERT_TRUE(parse_date("2024-02-29"));
  EXPECT_FALSE(parse_date("2026-02-29"));
  EXPECT_FALSE(parse_date("2026-13-01"));
  EXPECT_FALSE(parse_date("2026-04-31"));
  EXPECT_FALSE(parse_date("2026-4-3"));
  EXPECT_FALSE(parse_date("0000-01-01"));
  EXPECT_FALSE(parse_date("2026-01-01x"));
  EXPECT_EQ(date_text(*parse_date("0999-12-31")), "0999-12-31");
}

// Records from day counts far from today: four digits at least, the sign among them, as "%04d" writes.
TEST(Dates, TextOfAnyYear) {
  struct Case {
    CalendarDate date;
    const char* text;
  };
  const Case cases[] = {
      {{7, 3, 5}, "0007-03-05"}, {{2026, 12, 31}, "2026-12-31"}, {{12345, 1, 1}, "12345-01-01"},
      {{0, 1, 1}, "0000-01-01"}, {{-5, 1, 1}, "-005-01-01"},     {{-12345, 10, 9}, "-12345-10-09"},
  };
  for (const Case& c : cases) EXPECT_EQ(date_text(c.date), c.text) << c.text;
}

TEST(Dates, DayCountsRoundTrip) {
  EXPECT_EQ(days_from_civil({1970, 1, 1}), 0);
  EXPECT_EQ(days_from_civil({2000, 3, 1}), 11017);
  EXPECT_EQ(days_from_civil({1969, 12, 31}), -1);
  for (long day = -800000; day < 800000; day += 997) {
    const CalendarDate date = civil_from_days(day);
    EXPECT_EQ(days_from_civil(date), day);
  }
}

TEST(DecimalYear, CountsTheDaysGoneBy) {
  struct Case {
    int year, month, day;
    double decimal;
  };
  const Case cases[] = {
      {2026, 1, 1, 2026.0},
      {2026, 7, 2, 2026.0 + 182.0 / 365.0},
      {2024, 7, 2, 2024.5},
      {2024, 12, 31, 2024.0 + 365.0 / 366.0},
      {2025, 3, 1, 2025.0 + 59.0 / 365.0},
      {2024, 3, 1, 2024.0 + 60.0 / 366.0},
      {1900, 3, 1, 1900.0 + 59.0 / 365.0},  // 1900 is not a leap year
      {2000, 3, 1, 2000.0 + 60.0 / 366.0},  // 2000 is
      {2030, 1, 1, 2030.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(decimal_year_of(c.year, c.month, c.day), c.decimal) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(Units, FoldDegrees) {
  EXPECT_FLOAT_EQ(fold_degrees(-0.5), 359.5f);
  EXPECT_FLOAT_EQ(fold_degrees(720.25), 0.25f);
  EXPECT_EQ(fold_degrees(-1e-9), 0.0f);  // rounds to 360: folded to 0, never 360
}

}  // namespace

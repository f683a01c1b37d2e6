// Sun outages against a solar position of the test's own (the fuller series
// of the astronomical almanacs: the equation of centre to three terms,
// nutation and aberration in longitude, the apparent obliquity), one known
// case (a site at 35 N under a satellite due south, where the outages fall
// about 15 days before the March equinox and after the September one, at the
// Sun's transit), and the stepped search against a search of every minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pointing/sun.h"
#include "pointing/sun_outage.h"

namespace {

constexpr double deg = std::numbers::pi / 180.0;

struct Vec {
  double x, y, z;
};

// The Sun's apparent direction (a unit vector) in the earth-fixed frame at
// a Julian date (UT).
Vec sun_direction(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * deg;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  const double omega = (125.04 - 1934.136 * t) * deg;
  const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * deg;
  const double epsilon = (23.0 + 26.0 / 60 + 21.448 / 3600 - 46.815 / 3600 * t + 0.00256 * std::cos(omega)) * deg;
  const double ra = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
  const double dec = std::asin(std::sin(epsilon) * std::sin(lambda));
  const double gmst = (280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t) * deg;
  const double hour_angle_greenwich = gmst - ra;  // the Sun's longitude is minus its Greenwich hour angle
  return {std::cos(dec) * std::cos(-hour_angle_greenwich), std::cos(dec) * std::sin(-hour_angle_greenwich),
          std::sin(dec)};
}

double separation(const GeodeticPlace& place, float satellite_lon, double jd) {
  const EarthVector site = place_position(place);
  const EarthVector sat = geostationary_position(satellite_lon);
  Vec to_sat{sat.x_km - double(site.x_km), sat.y_km - double(site.y_km), sat.z_km - double(site.z_km)};
  const double n = std::sqrt(to_sat.x * to_sat.x + to_sat.y * to_sat.y + to_sat.z * to_sat.z);
  const Vec sun = sun_direction(jd);  // the Sun's parallax, 0.0024 degrees, is left out
  const double cosine = (to_sat.x * sun.x + to_sat.y * sun.y + to_sat.z * sun.z) / n;
  return std::acos(std::min(1.0, cosine)) / deg;
}

double julian_date(long minute) { return 2440587.5 + minute / 1440.0; }

struct Closest {
  long minute = -1;
  double least = 1e9;
};

// The least separation by the almanac over the minutes from first to last.
Closest independent_closest(const GeodeticPlace& place, float satellite_lon, long first, long last) {
  Closest found;
  for (long minute = first; minute <= last; ++minute) {
    const double s = separation(place, satellite_lon, julian_date(minute));
    if (s < found.least) found = {minute, s};
  }
  return found;
}

const GeodeticPlace kansas{35.0f, -100.0f, 0.0f};

TEST(SunOutage, LimitIsHalfTheBeamwidthAndTheSunsRadius) {
  // 12 GHz: a wavelength of 0.02498 m; 70 of them over 1.2 m is 1.457 degrees.
  EXPECT_NEAR(sun_outage_limit(1.2f, 12.0f), 1.4572 / 2 + 0.25, 1e-3);
  EXPECT_NEAR(sun_outage_limit(3.0f, 4.0f), 70 * 0.0749481 / 3.0 / 2 + 0.25, 1e-4);
}

TEST(SunOutage, KnownCaseDueSouthAt35North) {
  const float limit = sun_outage_limit(1.2f, 12.0f);
  const std::vector<SunOutage> outages = find_sun_outages(kansas, -100.0f, 2026, limit);
  ASSERT_FALSE(outages.empty());
  std::vector<SunOutage> spring, autumn;
  for (const SunOutage& o : outages) {
    const CalendarDate date = date_of_minute(o.closest_minute);
    ASSERT_TRUE(date.month == 3 || date.month == 10) << date_time_text(o.closest_minute);
    (date.month == 3 ? spring : autumn).push_back(o);
  }
  // One outage a day round each date, on consecutive days.
  for (const auto* run : {&spring, &autumn}) {
    ASSERT_GE(run->size(), 4u);
    ASSERT_LE(run->size(), 7u);
    for (std::size_t i = 1; i < run->size(); ++i) {
      EXPECT_EQ(days_from_civil(date_of_minute((*run)[i].start_minute)),
                days_from_civil(date_of_minute((*run)[i - 1].start_minute)) + 1);
    }
  }
  auto best = [](const std::vector<SunOutage>& run) {
    return *std::min_element(run.begin(), run.end(),
                             [](const auto& a, const auto& b) { return a.min_separation < b.min_separation; });
  };
  // The satellite stands 5.6 degrees below the celestial equator from here:
  // the Sun's declination is that on about 5-6 March and 7 October.
  const SunOutage march = best(spring), october = best(autumn);
  EXPECT_GE(date_of_minute(march.closest_minute).day, 4);
  EXPECT_LE(date_of_minute(march.closest_minute).day, 7);
  EXPECT_GE(date_of_minute(october.closest_minute).day, 6);
  EXPECT_LE(date_of_minute(october.closest_minute).day, 8);
  // At the Sun's transit of 100 W: 18:40 UTC corrected by the equation of
  // time, about -11.6 minutes in early March and +12.3 in early October.
  EXPECT_NEAR(minute_of_day(march.closest_minute), 18 * 60 + 40 + 11.6, 2.0);
  EXPECT_NEAR(minute_of_day(october.closest_minute), 18 * 60 + 40 - 12.3, 2.0);
  for (const SunOutage& o : outages) {
    EXPECT_LE(o.start_minute, o.closest_minute);
    EXPECT_LE(o.closest_minute, o.end_minute);
    EXPECT_LE(o.min_separation, limit);
  }
}

struct OutageCase {
  const char* where;
  GeodeticPlace place;
  float satellite;
  int year;
  float diameter_m, frequency_ghz;
};

void PrintTo(const OutageCase& c, std::ostream* os) { *os << c.where; }

class SunOutageAgainstAlmanac : public testing::TestWithParam<OutageCase> {};

TEST_P(SunOutageAgainstAlmanac, SameOutagesClosestMinuteAndSeparation) {
  const OutageCase& c = GetParam();
  const float limit = sun_outage_limit(c.diameter_m, c.frequency_ghz);
  const std::vector<SunOutage> outages = find_sun_outages(c.place, c.satellite, c.year, limit);
  ASSERT_FALSE(outages.empty());
  for (const SunOutage& o : outages) {
    SCOPED_TRACE(date_time_text(o.start_minute));
    // The least separation and its minute, by the other reckoning; inside
    // the limit from start to end, outside just before and after.
    const Closest other = independent_closest(c.place, c.satellite, o.start_minute - 30, o.end_minute + 30);
    EXPECT_NEAR(o.min_separation, other.least, 0.01);
    EXPECT_NEAR(double(o.closest_minute), double(other.minute), 1.0);
    EXPECT_LT(separation(c.place, c.satellite, julian_date(o.start_minute)), limit + 0.01);
    EXPECT_LT(separation(c.place, c.satellite, julian_date(o.end_minute)), limit + 0.01);
    EXPECT_GT(separation(c.place, c.satellite, julian_date(o.start_minute - 1)), limit - 0.01);
    EXPECT_GT(separation(c.place, c.satellite, julian_date(o.end_minute + 1)), limit - 0.01);
  }
  // And none missed: a day either side of each, the Sun is clear by the
  // other reckoning too (or within 0.01 degrees of the limit), unless an
  // outage is listed there.
  for (const SunOutage& o : outages) {
    for (const long step : {-1440L, 1440L}) {
      const long first = o.start_minute + step - 60, last = o.end_minute + step + 60;
      const bool listed = std::any_of(outages.begin(), outages.end(), [&](const SunOutage& other) {
        return other.end_minute >= first && other.start_minute <= last;
      });
      if (!listed) {
        EXPECT_GT(independent_closest(c.place, c.satellite, first, last).least, limit - 0.01) << date_time_text(first);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sites, SunOutageAgainstAlmanac,
    testing::Values(OutageCase{"Kansas under 97 W, Ku 1.2 m", {35.0f, -100.0f, 0.0f}, -97.0f, 2026, 1.2f, 12.0f},
                    OutageCase{"Sydney under 156 E, Ku 0.9 m", {-33.9f, 151.2f, 50.0f}, 156.0f, 2025, 0.9f, 12.0f},
                    OutageCase{"Sao Paulo under 61 W, C 3 m", {-23.55f, -46.63f, 760.0f}, -61.0f, 2030, 3.0f, 4.0f},
                    OutageCase{
                        "Fiji under 179 E, across midnight", {-17.7f, 178.0f, 0.0f}, 179.0f, 2026, 1.2f, 12.0f}));

// Runs of minutes inside the limit, every minute of the year looked at.
std::vector<SunOutage> every_minute(const GeodeticPlace& place, float satellite_lon, int year, float limit) {
  const EarthVector site = place_position(place);
  const EarthVector satellite = geostationary_position(satellite_lon);
  auto inside = [&](long minute, float& s) {
    s = static_cast<float>(separation_deg(site, sun_position(minute), satellite));
    return s <= limit;
  };
  std::vector<SunOutage> found;
  const long first = days_from_civil({year, 1, 1}) * 1440, end = days_from_civil({year + 1, 1, 1}) * 1440;
  float s = 0.0f;
  long minute = first;
  if (inside(first - 1, s)) {
    while (inside(minute, s)) ++minute;  // one that began the year before
  }
  for (; minute < end; ++minute) {
    if (!inside(minute, s)) continue;
    SunOutage o{minute, minute, minute, s};
    while (inside(minute + 1, s)) {
      ++minute;
      o.end_minute = minute;
      if (s < o.min_separation) {
        o.min_separation = s;
        o.closest_minute = minute;
      }
    }
    found.push_back(o);
  }
  return found;
}

TEST(SunOutage, SteppedSearchFindsWhatEveryMinuteFinds) {
  struct Case {
    GeodeticPlace place;
    float satellite;
    int year;
    float diameter_m, frequency_ghz;
  };
  const Case cases[] = {
      {{35.0f, -100.0f, 0.0f}, -97.0f, 2026, 1.2f, 12.0f},   {{-17.7f, 178.0f, 0.0f}, 179.0f, 2026, 1.2f, 12.0f},
      {{64.8f, -147.7f, 130.0f}, -129.0f, 1987, 3.0f, 4.0f}, {{0.1f, 32.6f, 1190.0f}, 36.0f, 2041, 0.3f, 12.0f},
      {{-54.8f, -68.3f, 0.0f}, -61.0f, 2050, 0.45f, 12.0f},  {{51.5f, -0.1f, 20.0f}, 28.2f, 1950, 0.6f, 12.0f},
  };
  for (const Case& c : cases) {
    const float limit = sun_outage_limit(c.diameter_m, c.frequency_ghz);
    const std::vector<SunOutage> expected = every_minute(c.place, c.satellite, c.year, limit);
    const std::vector<SunOutage> found = find_sun_outages(c.place, c.satellite, c.year, limit);
    SCOPED_TRACE(testing::Message() << c.place.latitude_deg << " " << c.place.longitude_deg << " " << c.year);
    EXPECT_FALSE(expected.empty());
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].start_minute, expected[i].start_minute) << i;
      EXPECT_EQ(found[i].closest_minute, expected[i].closest_minute) << i;
      EXPECT_EQ(found[i].end_minute, expected[i].end_minute) << i;
      EXPECT_EQ(found[i].min_separation, expected[i].min_separation) << i;
    }
  }
}

TEST(SunOutage, SatelliteBelowTheHorizonHasNone) { EXPECT_TRUE(find_sun_outages(kansas, 80.0f, 2026, 1.0f).empty()); }

}  // namespace

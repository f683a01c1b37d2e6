// Sun outages against a solar position of the test's own (the fuller series
// of the astronomical almanacs: the equation of centre to three terms,
// nutation and aberration in longitude, the apparent obliquity), and one
// known case: a site at 35 N under a satellite due south, where the outages
// fall about 15 days before the March equinox and after the September one,
// at the Sun's transit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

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

double julian_date(const CalendarDate& date, int minute) {
  return 2440587.5 + double(days_from_civil(date)) + minute / 1440.0;
}

struct DayFound {
  int closest_minute = -1;
  double least = 1e9;
};

DayFound independent_day(const GeodeticPlace& place, float satellite_lon, const CalendarDate& date) {
  DayFound found;
  for (int minute = 0; minute < 1440; ++minute) {
    const double s = separation(place, satellite_lon, julian_date(date, minute));
    if (s < found.least) {
      found.least = s;
      found.closest_minute = minute;
    }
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
  const std::vector<SunOutageDay> days = find_sun_outages(kansas, -100.0f, 2026, limit);
  ASSERT_FALSE(days.empty());
  std::vector<SunOutageDay> spring, autumn;
  for (const SunOutageDay& d : days) {
    ASSERT_TRUE(d.date.month == 3 || d.date.month == 10) << date_text(d.date);
    (d.date.month == 3 ? spring : autumn).push_back(d);
  }
  // A run of consecutive days round each date.
  for (const auto* run : {&spring, &autumn}) {
    ASSERT_GE(run->size(), 4u);
    ASSERT_LE(run->size(), 7u);
    for (std::size_t i = 1; i < run->size(); ++i) {
      EXPECT_EQ(days_from_civil((*run)[i].date), days_from_civil((*run)[i - 1].date) + 1);
    }
  }
  auto best = [](const std::vector<SunOutageDay>& run) {
    return *std::min_element(run.begin(), run.end(),
                             [](const auto& a, const auto& b) { return a.min_separation < b.min_separation; });
  };
  // The satellite stands 5.6 degrees below the celestial equator from here:
  // the Sun's declination is that on about 5-6 March and 7 October.
  const SunOutageDay march = best(spring), october = best(autumn);
  EXPECT_GE(march.date.day, 4);
  EXPECT_LE(march.date.day, 7);
  EXPECT_GE(october.date.day, 6);
  EXPECT_LE(october.date.day, 8);
  // At the Sun's transit of 100 W: 18:40 UTC corrected by the equation of
  // time, about -11.6 minutes in early March and +12.3 in early October.
  EXPECT_NEAR(march.closest_minute, 18 * 60 + 40 + 11.6, 2.0);
  EXPECT_NEAR(october.closest_minute, 18 * 60 + 40 - 12.3, 2.0);
  for (const SunOutageDay& d : days) {
    EXPECT_LE(d.first_minute, d.closest_minute);
    EXPECT_LE(d.closest_minute, d.last_minute);
    EXPECT_LE(d.min_separation, limit);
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

TEST_P(SunOutageAgainstAlmanac, SameDaysClosestMinuteAndSeparation) {
  const OutageCase& c = GetParam();
  const float limit = sun_outage_limit(c.diameter_m, c.frequency_ghz);
  const std::vector<SunOutageDay> days = find_sun_outages(c.place, c.satellite, c.year, limit);
  ASSERT_FALSE(days.empty());
  // Every day found, by the other reckoning.
  for (const SunOutageDay& d : days) {
    SCOPED_TRACE(date_text(d.date));
    const DayFound other = independent_day(c.place, c.satellite, d.date);
    EXPECT_NEAR(d.min_separation, other.least, 0.01);
    EXPECT_NEAR(d.closest_minute, other.closest_minute, 1);
  }
  // And no day missed: the days either side of each run are clear by the
  // other reckoning too (or within 0.01 degrees of the limit).
  for (const SunOutageDay& d : days) {
    for (const long step : {-1L, 1L}) {
      const CalendarDate neighbour = civil_from_days(days_from_civil(d.date) + step);
      const bool listed = std::any_of(days.begin(), days.end(), [&](const SunOutageDay& o) {
        return days_from_civil(o.date) == days_from_civil(neighbour);
      });
      if (!listed) {
        EXPECT_GT(independent_day(c.place, c.satellite, neighbour).least, limit - 0.01) << date_text(neighbour);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sites, SunOutageAgainstAlmanac,
    testing::Values(OutageCase{"Kansas under 97 W, Ku 1.2 m", {35.0f, -100.0f, 0.0f}, -97.0f, 2026, 1.2f, 12.0f},
                    OutageCase{"Sydney under 156 E, Ku 0.9 m", {-33.9f, 151.2f, 50.0f}, 156.0f, 2025, 0.9f, 12.0f},
                    OutageCase{"Sao Paulo under 61 W, C 3 m", {-23.55f, -46.63f, 760.0f}, -61.0f, 2030, 3.0f, 4.0f}));

TEST(SunOutage, SatelliteBelowTheHorizonHasNone) { EXPECT_TRUE(find_sun_outages(kansas, 80.0f, 2026, 1.0f).empty()); }

}  // namespace

#include "pointing/sun_outage.h"

#include "pointing/sun.h"

namespace {

constexpr double speed_of_light_m_s = 299792458.0;
constexpr double sun_radius_deg = 0.25;
constexpr int minutes_per_day = 1440;

}  // namespace

float sun_outage_limit(float dish_diameter_m, float frequency_ghz) {
  const double wavelength_m = speed_of_light_m_s / (double(frequency_ghz) * 1e9);
  return static_cast<float>(70.0 * wavelength_m / dish_diameter_m / 2.0 + sun_radius_deg);
}

std::vector<SunOutageDay> find_sun_outages(const GeodeticPlace& place, float satellite_longitude_east, int year,
                                           float limit_deg) {
  std::vector<SunOutageDay> days;
  if (point_dish(place, satellite_longitude_east).elevation <= 0.0f) return days;
  const EarthVector site = place_position(place);
  const EarthVector satellite = geostationary_position(satellite_longitude_east);
  const long first_day = days_from_civil({year, 1, 1});
  const long end_day = days_from_civil({year + 1, 1, 1});
  for (long day = first_day; day < end_day; ++day) {
    SunOutageDay outage{.date = civil_from_days(day),
                        .first_minute = -1,
                        .last_minute = -1,
                        .closest_minute = -1,
                        .min_separation = 0.0f};
    for (int minute = 0; minute < minutes_per_day; ++minute) {
      const float separation =
          static_cast<float>(separation_deg(site, sun_position(day * minutes_per_day + minute), satellite));
      if (separation > limit_deg) continue;
      if (outage.first_minute < 0) outage.first_minute = minute;
      outage.last_minute = minute;
      if (outage.closest_minute < 0 || separation < outage.min_separation) {
        outage.closest_minute = minute;
        outage.min_separation = separation;
      }
    }
    if (outage.first_minute >= 0) days.push_back(outage);
  }
  return days;
}

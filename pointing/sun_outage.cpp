#include "pointing/sun_outage.h"

#include <optional>

#include "pointing/sun.h"

namespace {

constexpr double speed_of_light_m_s = 299792458.0;
constexpr double sun_radius_deg = 0.25;

// A bound on how fast the Sun's direction from a site turns in the
// earth-fixed frame, degrees a minute: the sidereal rotation (0.25068) and
// the Sun's own motion along the ecliptic (under 0.0008), rounded up with room.
constexpr double sun_turn_deg_per_minute = 0.26;
// Room for the roundings of the separation itself.
constexpr double bound_margin_deg = 0.001;

struct Search {
  EarthVector site;
  EarthVector satellite;
  float limit;
  std::vector<SunOutage> found;
  std::optional<SunOutage> open;  // the outage the last minute looked at is inside

  float separation(long minute) const {
    return static_cast<float>(separation_deg(site, sun_position(minute), satellite));
  }

  // A minute inside the limit, at separation s.
  void inside(long minute, float s) {
    if (!open) {
      open = SunOutage{.start_minute = minute, .closest_minute = minute, .end_minute = minute, .min_separation = s};
    } else {
      open->end_minute = minute;
      if (s < open->min_separation) {
        open->closest_minute = minute;
        open->min_separation = s;
      }
    }
  }

  void close() {
    if (open) found.push_back(*open);
    open.reset();
  }
};

}  // namespace

float sun_outage_limit(float dish_diameter_m, float frequency_ghz) {
  const double wavelength_m = speed_of_light_m_s / (double(frequency_ghz) * 1e9);
  return static_cast<float>(70.0 * wavelength_m / dish_diameter_m / 2.0 + sun_radius_deg);
}

std::vector<SunOutage> find_sun_outages(const GeodeticPlace& place, float satellite_longitude_east, int year,
                                        float limit_deg) {
  if (point_dish(place, satellite_longitude_east).elevation <= 0.0f) return {};
  Search search{.site = place_position(place),
                .satellite = geostationary_position(satellite_longitude_east),
                .limit = limit_deg,
                .found = {},
                .open = std::nullopt};
  const long first = minute_of({year, 1, 1}, 0);
  const long end = minute_of({year + 1, 1, 1}, 0);
  // An outage under way at the year's first minute began in the year before.
  const bool carried_in = search.separation(first - 1) <= limit_deg;

  // Where the Sun is far from the satellite, the next minute looked at is
  // the first it could be within the limit at its fastest turn; near it,
  // every minute. The last outage may run on past the year's end (a passage
  // lasts minutes, never a day).
  long minute = first;
  while (minute < end || (search.open && minute < end + minutes_per_day)) {
    const float separation = search.separation(minute);
    if (separation <= limit_deg) {
      search.inside(minute, separation);
      ++minute;
      continue;
    }
    search.close();
    const double minutes_away = (double(separation) - limit_deg - bound_margin_deg) / sun_turn_deg_per_minute;
    minute += minutes_away >= 2.0 ? static_cast<long>(minutes_away) : 1;
  }
  search.close();

  if (carried_in && !search.found.empty() && search.found.front().start_minute == first) {
    search.found.erase(search.found.begin());
  }
  return search.found;
}

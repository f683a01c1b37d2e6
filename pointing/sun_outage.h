#pragma once

#include <vector>

#include "pointing/calendar.h"
#include "pointing/site_geometry.h"

// Sun outages: around the equinoxes the Sun passes behind a geostationary
// satellite as seen from a site, and its noise swamps the signal while it is
// inside the dish's beam.

// Frequencies the bands are reckoned at, in GHz.
constexpr float c_band_ghz = 4.0f;
constexpr float ku_band_ghz = 12.0f;

// The separation in degrees below which the signal is lost: half the
// beamwidth, 70 wavelengths over the diameter degrees, plus the Sun's radius
// of 0.25 degrees.
float sun_outage_limit(float dish_diameter_m, float frequency_ghz);

// One passage of the Sun through the limit: the minutes inside it are
// consecutive, whatever days they span.
struct SunOutage {
  long start_minute;     // the first minute inside the limit, from 1970-01-01 00:00 UTC
  long closest_minute;   // where the separation is smallest (the first such minute)
  long end_minute;       // the last minute inside the limit
  float min_separation;  // degrees, at closest_minute
};

// Every outage that begins in the year (UTC), in time order; the last one is
// followed into the next year when it runs past its end. The separation is
// reckoned at every whole minute where the Sun can be within the limit; from
// a minute where it is far, the search steps over the minutes it cannot
// reach the limit in at its fastest.
// Nothing when the satellite is below the place's horizon.
std::vector<SunOutage> find_sun_outages(const GeodeticPlace& place, float satellite_longitude_east, int year,
                                        float limit_deg);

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

struct SunOutageDay {
  CalendarDate date;
  int first_minute;      // minute of the UTC day (0..1439) of the first minute inside the limit
  int last_minute;       // and of the last one
  int closest_minute;    // where the separation is smallest
  float min_separation;  // degrees, at closest_minute
};

// Every day of the year on which the Sun comes within the limit of the
// satellite, minute by minute, in date order. Nothing when the satellite is
// below the place's horizon.
std::vector<SunOutageDay> find_sun_outages(const GeodeticPlace& place, float satellite_longitude_east, int year,
                                           float limit_deg);

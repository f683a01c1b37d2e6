#pragma once

#include "pointing/site_geometry.h"

// A satellite whose orbit is inclined by i degrees swings each sidereal day
// from i north to i south of the equator, and a little east and west (a
// figure of eight), about its slot: where a dish at the place must point
// over that day.
struct DailyRange {
  float elevation_min, elevation_max;  // degrees
  // Degrees clockwise from true north, 0..360: min the end anticlockwise
  // from the slot, max the clockwise one (across north, min is above max).
  float azimuth_min, azimuth_max;
};

DailyRange daily_range(const GeodeticPlace& place, float longitude_east, float inclination_deg);

#pragma once

#include "pointing/site_geometry.h"

// The Sun's position in the earth-fixed frame, km, at a whole minute counted
// from 1970-01-01 00:00 UTC. Low-precision solar coordinates (about 0.01
// degrees from 1950 to 2050) and Greenwich mean sidereal time.
EarthVector sun_position(long minute);

// Degrees between the directions from the place to the two points.
double separation_deg(const EarthVector& place, const EarthVector& a, const EarthVector& b);

#pragma once

#include "pointing/site_geometry.h"

// A polar mount: the axis parallel to the earth's, and the dish tilted down
// from it (up, south of the equator) so that turning it sweeps the arc of
// the geostationary orbit.
struct PolarMount {
  float axis_elevation;  // degrees above the horizon: the geodetic latitude's size
  // Degrees between the plane square to the axis and the line from the site
  // to the arc on its own meridian: atan(z / (r - d)) for the site z km from
  // the equator's plane and d km from the earth's axis on the WGS-84
  // ellipsoid, r the orbit's radius.
  float declination_angle;
};

PolarMount polar_mount_for(const GeodeticPlace& place);

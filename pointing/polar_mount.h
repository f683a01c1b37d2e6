#pragma once

// A polar mount: the axis parallel to the earth's, and the dish tilted down
// from it so that turning it sweeps the arc of the geostationary orbit.
struct PolarMount {
  float axis_elevation;     // degrees, the latitude's size
  float declination_angle;  // degrees, atan(k sin(lat) / (1 - k cos(lat))), k = earth / orbit radius
};

PolarMount polar_mount_for(float latitude_deg);

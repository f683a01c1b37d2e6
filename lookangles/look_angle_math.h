#pragma once

// Degrees divided by this give radians (held as 57.2957801818...).
constexpr float degree_factor = 57.29578f;
// Minus earth radius over orbit radius, 6378 km / 42167 km.
constexpr float radius_ratio = -0.151256f;
// Added to every typed seconds value before it is divided (0.10999999940...).
constexpr float seconds_offset = 0.11f;
// Degrees of longitude between site and satellite from which no dish can see it.
constexpr float no_look_limit = 75.0f;

// The site as the computation needs it, fixed once per site.
struct SiteWorkingValues {
  float latitude_rad;   // north positive
  float longitude_rad;  // west positive
  float longitude_deg;  // west positive; for the no-look test
  float declination;    // degrees added to a true azimuth to give the compass one
};

// The result for one satellite.
struct LookAngles {
  bool has_look_angle = false;  // false from 75 degrees of longitude apart
  float elevation = 0;          // degrees above the horizon, negative below it
  float true_azimuth = 0;       // degrees clockwise from true north
  float magnetic_azimuth = 0;   // true azimuth + declination, never folded into 0..360
};

// Decimal degrees from typed degrees, minutes and seconds; the seconds always
// get the 0.11 added, so 40 0 0 gives 40.0000305.
float angle_from_dms(float degrees, float minutes, float seconds);

float degrees_to_radians(float degrees);

// Dish offset in degrees for the latitude degrees as typed: only the whole
// numbers 1..75 have a row, anything else (0, 76..80, 33.5) gives 0.
float dish_offset_for_latitude(float typed_degrees);

// Elevation and azimuths of the satellite at longitude_west (degrees) seen
// from the site, or no look angle. Stateless.
LookAngles compute_look_angles(float longitude_west, const SiteWorkingValues& site);

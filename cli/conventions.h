#pragma once

// The command line and the field model speak east-positive longitudes and an
// east-positive declination (magnetic azimuth = true azimuth - declination).
// The full-screen look angles speak west-positive longitudes and a
// declination that is added to the true azimuth. Every crossing between the
// two goes through one of these.

// Degrees east from degrees west, and back: the same number with the other sign.
float longitude_east_from_west(float longitude_west);
float longitude_west_from_east(float longitude_east);

// The declination to add to a true azimuth, from an east-positive one, and back.
float added_declination_from_east(float declination_east);
float east_declination_from_added(float added_declination);

// An angle brought into 0 (included) to 360 (excluded) degrees.
float fold_degrees(double degrees);

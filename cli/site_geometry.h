#pragma once

// The geometry of a geostationary satellite seen from a place on the WGS-84
// ellipsoid, with vectors in the earth-centred, earth-fixed frame (x towards
// 0 degrees longitude on the equator, z towards the north pole), in km.

// WGS-84 ellipsoid.
constexpr double wgs84_equatorial_radius_km = 6378.137;
constexpr double wgs84_flattening = 1.0 / 298.257223563;
// Radius of the geostationary orbit.
constexpr double geostationary_radius_km = 42164.17;

struct GeodeticPlace {
  float latitude_deg;   // geodetic, north positive, -90..90
  float longitude_deg;  // east positive, -180..180
  float height_m;       // above the ellipsoid
};

struct EarthVector {
  float x_km, y_km, z_km;
};

EarthVector place_position(const GeodeticPlace& place);
// The satellite's position: on the equator at the orbit's radius.
EarthVector geostationary_position(float longitude_east);

// Where a dish at the place points for one satellite.
struct DishPointing {
  float elevation;     // degrees above the horizon, negative below it
  float azimuth_true;  // degrees clockwise from true north, 0..360
  // Degrees to turn the LNB from where it stands for a satellite due south
  // (due north south of the equator), clockwise as seen from behind the dish
  // looking at the satellite: the angle, about the line of sight, from the
  // place's vertical to the satellite's vertical polarisation (parallel to
  // the earth's axis). -180..180.
  float skew;
};

DishPointing point_dish(const GeodeticPlace& place, float satellite_longitude_east);

// A polar mount: the axis parallel to the earth's, and the dish tilted down
// from it so that turning it sweeps the arc of the geostationary orbit.
struct PolarMount {
  float axis_elevation;     // degrees, the latitude's size
  float declination_angle;  // degrees, atan(k sin(lat) / (1 - k cos(lat))), k = earth / orbit radius
};

PolarMount polar_mount_for(float latitude_deg);

#pragma once

// The geometry of a geostationary satellite seen from a place on the WGS-84
// ellipsoid, with vectors in the earth-centred, earth-fixed frame (x towards
// 0 degrees longitude on the equator, z towards the north pole), in km.

struct GeodeticPlace {
  float latitude_deg;   // geodetic, north positive, -90..90
  float longitude_deg;  // east positive, -180..180
  float height_m;       // above the ellipsoid
};

struct EarthVector {
  double x_km, y_km, z_km;
};

EarthVector place_position(const GeodeticPlace& place);
// The satellite's position: on the equator at the orbit's radius.
EarthVector geostationary_position(double longitude_east);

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

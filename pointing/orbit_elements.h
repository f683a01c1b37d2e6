#pragma once

#include <string>

// Mean orbital elements of an object in earth orbit, and where a
// geostationary one stands over the earth.

struct ElementSet {
  std::string name;           // the object's name; "" when the file gives none
  long catalogue_number = 0;  // NORAD_CAT_ID, 1..999999999
  double epoch_days = 0.0;    // UTC, days since 1970-01-01 00:00
  double mean_motion = 0.0;   // revolutions a day
  double eccentricity = 0.0;  // 0..1
  double inclination_deg = 0.0;
  double ascending_node_deg = 0.0;  // right ascension of the ascending node
  double perigee_deg = 0.0;         // argument of perigee
  double mean_anomaly_deg = 0.0;
  int line = 0;  // where the set begins in the file, 1-based
};

// Geostationary: mean motion within 0.1 revolution a day of 1.0027,
// eccentricity below 0.01 and inclination below the limit.
bool is_geostationary(const ElementSet& set, double max_inclination_deg);

// Where a geostationary object stands: its longitude over the earth at the
// epoch (from the mean anomaly, the argument of perigee, the node and the
// Greenwich sidereal angle), and the mean drift of that longitude, with the
// earth's oblateness turning the node and the perigee.
struct GeostationaryPlace {
  double longitude_east;     // -180..180
  double drift_deg_per_day;  // east positive
};
GeostationaryPlace geostationary_place(const ElementSet& set);

// Greenwich mean sidereal angle, degrees 0..360, at a UTC instant (days since 1970).
double greenwich_sidereal_deg(double epoch_days);

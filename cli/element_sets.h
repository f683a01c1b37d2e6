#pragma once

#include <string>
#include <string_view>
#include <vector>

// Mean orbital elements of objects in earth orbit, as anyone can download
// them: the orbit mean-elements message (OMM) in its csv, json and xml forms,
// and the classic two-line element sets (with or without a title line). The
// form is told from the text itself.

struct ElementSet {
  std::string name;             // the object's name; "" when the file gives none
  long catalogue_number = 0;    // NORAD_CAT_ID, 1..999999999
  double epoch_days = 0.0;      // UTC, days since 1970-01-01 00:00
  double mean_motion = 0.0;     // revolutions a day
  double eccentricity = 0.0;    // 0..1
  double inclination_deg = 0.0;
  double ascending_node_deg = 0.0;  // right ascension of the ascending node
  double perigee_deg = 0.0;         // argument of perigee
  double mean_anomaly_deg = 0.0;
  int line = 0;                 // where the set begins in the file, 1-based
};

struct ElementProblem {
  int line;
  std::string message;
};

enum class ElementForm { two_line, omm_csv, omm_json, omm_xml };

struct ElementReading {
  ElementForm form = ElementForm::two_line;
  std::vector<ElementSet> sets;             // the good ones, in file order
  std::vector<ElementProblem> problems;     // in line order
};

ElementReading read_element_sets(std::string_view text);
const char* element_form_name(ElementForm form);  // "two-line elements", "OMM csv", ...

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

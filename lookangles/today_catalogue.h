#pragma once

#include <string>
#include <vector>

#include "catalogue/satellite_list.h"

// The catalogue of today's listings, as the command line finds it too: the
// user's own file when there is one, else the installation's current one.
struct TodayCatalogue {
  std::vector<CatalogueSatellite> satellites;
  std::string source;   // the file's "# Source:", else its path; "built-in 1990" after a failure
  std::string date;     // the file's "# Date:" (YYYY-MM-DD), or "unknown"
  std::string problem;  // why the current one could not be read; "" when it was
};

// Never fails: a catalogue that cannot be read gives the built-in one of
// 1990, with the reason.
TodayCatalogue load_today_catalogue();

#pragma once

#include "lookangles/site_location.h"

struct Console;

// The found places of today's sky: after the city and state are typed, the
// place is looked up in the state files. One place is offered on a screen of
// its own with its latitude, longitude and the model's declination there
// today; several (up to 9) first on a numbered pick list.
enum class FoundPlaceAnswer {
  none,      // no place (or too many): nothing was shown, the questions follow
  declined,  // a screen was shown and the user will type the site
  taken,     // the site's numbers are filled in, and the declination when the
             // model has it (its source says so)
};

FoundPlaceAnswer offer_found_places(Console& con, LookAngleRun& run);

#pragma once

#include "lookangles/site_location.h"

struct Console;

// The printer and band questions, the offers of the look-up program and the
// map, and the site itself, typed and range-checked; ends with the site's
// working values filled in and the screen just cleared.
void run_site_dialog(Console& con, LookAngleRun& run);

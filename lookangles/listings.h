#pragma once

#include "lookangles/site_location.h"

struct Console;

// The report, the band listings and the satellite help menu for a complete
// site; entered with the screen just cleared. Returns the help-menu answer:
// 1 = new site, 2 = main menu, 3 = exit screen.
int show_look_angles(Console& con, const LookAngleRun& run);

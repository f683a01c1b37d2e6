#pragma once

#include "lookangles/site_location.h"
#include "shell/help_menu.h"

struct Console;

// The report, the band listings and the satellite help menu for a complete
// site; entered with the screen just cleared. Returns the help-menu answer.
HelpAnswer show_look_angles(Console& con, const LookAngleRun& run);

#pragma once

#include "lookangles/site_location.h"
#include "shell/help_menu.h"

struct Console;

// The report, the band listings and the satellite help menu for a complete
// site; entered with the screen just cleared. Returns the help-menu answer.
HelpAnswer show_look_angles(Console& con, const LookAngleRun& run);

// What today's listings share with these: the report's header, the location
// block of a listing (from the cursor at (1, 1)), and the closing menu.
void print_report_header(Console& con, const SiteLocation& site);
void draw_location_block(Console& con, const SiteLocation& site);
HelpAnswer run_satellite_help_menu(Console& con);

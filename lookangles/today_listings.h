#pragma once

#include "lookangles/site_location.h"
#include "shell/help_menu.h"

struct Console;

// Today's listings: the satellites of the current catalogue in the chosen
// band or bands that are above the site's horizon, east to west, with their
// WGS-84 angles, the magnetic azimuth from the site's declination and the
// LNB skew, 11 a screen in the listing's frame; the report lists them all.
// Entered as show_look_angles is; returns the help-menu answer.
HelpAnswer show_today_listings(Console& con, const LookAngleRun& run);

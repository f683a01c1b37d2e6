#pragma once

#include "settings/settings_file.h"
#include "shell/handover.h"

struct Console;

// The satellite look-angle feature: site dialog, listings, report, help menu;
// with today's sky in the settings, its found places, declinations, map and
// listings.
Handover run_look_angles(Console& con, const Settings& settings = {});

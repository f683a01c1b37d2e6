#pragma once

#include "geomag/built_in_models.h"
#include "settings/settings_file.h"
#include "shell/handover.h"

struct Console;

// The satellite look-angle feature: site dialog, listings, report, help menu;
// with today's sky in the settings, its found places, declinations, map and
// listings, the declinations of `model` (which outlives the run: the run
// keeps a pointer to it).
Handover run_look_angles(Console& con, const Settings& settings = {}, const FieldModel& model = igrf14_model());

#pragma once

#include "geomag/built_in_models.h"
#include "settings/settings_file.h"

struct Console;

// The hub; returns only to end the program through the exit screen. The
// settings (today's sky) and the field model reach the features that use
// them; without any the program is the one of 1990.
[[noreturn]] void run_main_menu(Console& con, const Settings& settings = {}, const FieldModel& model = igrf14_model());

#pragma once

#include "cli/command.h"

// skyvane5 sky: a chart of the sky from a site, the arc and its satellites.
extern const Command sky_command;

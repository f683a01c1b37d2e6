#pragma once

#include "cli/command.h"

// skyvane5 sun-outage: the days and times the Sun stands behind a satellite.
extern const Command sun_outage_command;

#pragma once

#include "cli/command.h"

// skyvane5 declination: the magnetic field's elements at a site and date.
extern const Command declination_command;

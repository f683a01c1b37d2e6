#pragma once

#include "cli/command.h"

// skyvane5 angles: look angles, skew and the polar mount for a site.
extern const Command angles_command;

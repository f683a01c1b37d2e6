#pragma once

#include "cli/command.h"

// skyvane5 focal-length, square-pad and pier-mount: the calculators' numbers.
extern const Command focal_length_command;
extern const Command square_pad_command;
extern const Command pier_mount_command;

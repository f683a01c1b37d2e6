#pragma once

#include "cli/command.h"

// skyvane5 focal-length, square-pad and pier-mount: the calculators' numbers.
extern const Command focal_length_command;
extern const Command square_pad_command;
extern const Command pier_mount_command;

// A premix bag of 80 pounds makes 0.60 cubic feet of concrete.
constexpr double premix_bag_cubic_feet = 0.60;
// Whole bags for a volume; a volume a hair over a whole number of bags (the
// rounding of single precision) needs no extra one.
int premix_bags_for(float cubic_feet);

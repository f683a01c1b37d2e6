/*
 * Declares the three calculators' entry points, each running until its help menu yields a
 * Handover.
 */
#pragma once

#include "shell/handover.h"

struct Console;

Handover run_focal_length(Console& con);
Handover run_square_pad(Console& con);
Handover run_pier_mount(Console& con);

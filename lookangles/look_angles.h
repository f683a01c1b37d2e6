#pragma once

#include "shell/handover.h"

struct Console;

// The satellite look-angle feature: site dialog, listings, report, help menu.
Handover run_look_angles(Console& con);

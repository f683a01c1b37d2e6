#pragma once

// The chart of the sky in the terminal, until a key is pressed: in a picture
// protocol where the terminal has one, else in character cells.

#include "skychart/sky_render.h"

#include <ostream>
#include <string>

int show_sky_until_key(const SkyChart& chart, SkyDrawing& drawing, std::ostream& err, const std::string& program);

#pragma once

// What decides whether the map can be shown, and how big, free of the terminal
// itself so that each rule can be tried on its own.

#include "termpic/picture_place.h"

#include <string>

enum class ViewerRefusal {
  none,
  insufficient_memory,  // the pixel buffers could not be had
  ega_required,         // standard output is not a terminal
  color_mode_required,  // the terminal shows no colours
};

// The bytes written to standard error for a refusal: an empty line, the
// message, a line end. Empty for ViewerRefusal::none.
std::string refusal_text(ViewerRefusal refusal);

// Colour count from the terminal's description: -1 when it names none, 0 when
// there is no description at all (only the pixel-protocol guess is left then).
ViewerRefusal check_display(bool output_is_terminal, int terminal_colours, bool knows_colour_sequences);

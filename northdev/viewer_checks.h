#pragma once

// What decides whether the map can be shown, and how big, free of the terminal
// itself so that each rule can be tried on its own.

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

struct CanvasPlace {
  int columns = 0;  // cells the picture takes
  int rows = 0;
  int left = 0;  // 0-based cell of its top left corner
  int top = 0;
};

// The largest 4:3 box (as the picture looked on its screen) in a terminal of
// `columns` x `rows` cells of cell_width x cell_height pixels, centred across.
// `spare_last_row` keeps the bottom row free where a picture protocol moves
// the cursor below the image.
CanvasPlace fit_canvas(int columns, int rows, int cell_width, int cell_height, bool spare_last_row);

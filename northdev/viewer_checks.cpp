#include "northdev/viewer_checks.h"

#include <algorithm>
#include <cmath>

std::string refusal_text(ViewerRefusal refusal) {
  const char* message = nullptr;
  switch (refusal) {
    case ViewerRefusal::none:
      return {};
    case ViewerRefusal::insufficient_memory:
      message = "Insufficient memory.";
      break;
    case ViewerRefusal::ega_required:
      message = "EGA required.";
      break;
    case ViewerRefusal::color_mode_required:
      message = "Color mode required.";
      break;
  }
  return std::string("\r\n") + message + "\r\n";
}

ViewerRefusal check_display(bool output_is_terminal, int terminal_colours, bool knows_colour_sequences) {
  if (!output_is_terminal) return ViewerRefusal::ega_required;
  if (terminal_colours == 0) {
    return knows_colour_sequences ? ViewerRefusal::none : ViewerRefusal::color_mode_required;
  }
  // Fewer than eight colours is a monochrome terminal for our purpose.
  if (terminal_colours < 8) return ViewerRefusal::color_mode_required;
  return ViewerRefusal::none;
}

CanvasPlace fit_canvas(int columns, int rows, int cell_width, int cell_height, bool spare_last_row) {
  constexpr double screen_aspect = 4.0 / 3.0;  // width over height of the picture as shown
  if (cell_width <= 0 || cell_height <= 0) {
    cell_width = 1;  // the usual terminal cell is twice as high as wide
    cell_height = 2;
  }
  const int usable_rows = std::max(1, spare_last_row ? rows - 1 : rows);
  columns = std::max(1, columns);
  CanvasPlace place;
  const double height_for_full_width = columns * static_cast<double>(cell_width) / screen_aspect / cell_height;
  if (height_for_full_width <= usable_rows) {
    place.columns = columns;
    place.rows = std::max(1, static_cast<int>(std::lround(height_for_full_width)));
  } else {
    place.rows = usable_rows;
    const double width = usable_rows * static_cast<double>(cell_height) * screen_aspect / cell_width;
    place.columns = std::clamp(static_cast<int>(std::lround(width)), 1, columns);
  }
  place.left = (columns - place.columns) / 2;
  place.top = 0;
  return place;
}

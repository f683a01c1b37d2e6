/*
 * Fits the picture to the full width first and, if that is too high, to the usable rows instead.
 * With 80 x 25 cells of 8 x 16 pixels, aspect 4:3 and no spare row, full width needs 30 rows, so
 * it takes 25 rows, 67 columns and left 6.
 */
#include "termpic/picture_place.h"

#include <algorithm>
#include <cmath>

CanvasPlace fit_canvas(int columns, int rows, int cell_width, int cell_height, bool spare_last_row, double aspect) {
  if (cell_width <= 0 || cell_height <= 0) {
    cell_width = 1;  // the usual terminal cell is twice as high as wide
    cell_height = 2;
  }
  // At least one row and column remain, even for a terminal reported as empty.
  const int usable_rows = std::max(1, spare_last_row ? rows - 1 : rows);
  columns = std::max(1, columns);
  CanvasPlace place;
  const double height_for_full_width = columns * static_cast<double>(cell_width) / aspect / cell_height;
  if (height_for_full_width <= usable_rows) {
    place.columns = columns;
    place.rows = std::max(1, static_cast<int>(std::lround(height_for_full_width)));
  } else {
    place.rows = usable_rows;
    const double width = usable_rows * static_cast<double>(cell_height) * aspect / cell_width;
    place.columns = std::clamp(static_cast<int>(std::lround(width)), 1, columns);
  }
  place.left = (columns - place.columns) / 2;
  place.top = 0;
  return place;
}

#pragma once

// Where a picture goes in the terminal: the largest box of the picture's
// proportions as it is meant to be seen, in cells.

struct CanvasPlace {
  int columns = 0;  // cells the picture takes
  int rows = 0;
  int left = 0;  // 0-based cell of its top left corner
  int top = 0;
};

// The largest box of `aspect` (width over height as seen) in a terminal of
// `columns` x `rows` cells of cell_width x cell_height pixels, centred across.
// `spare_last_row` keeps the bottom row free where a picture protocol moves
// the cursor below the image. Cells of unknown size count as 1:2.
CanvasPlace fit_canvas(int columns, int rows, int cell_width, int cell_height, bool spare_last_row,
                       double aspect = 4.0 / 3.0);

/*
 * Checks the viewer's start-up decisions as plain functions of numbers and flags, so no real
 * terminal is needed. One group covers whether the display is accepted and what a refusal prints,
 * the other where the picture goes in the terminal's grid of cells.
 */
#include "northdev/viewer_checks.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerChecks, RefusalsAndTheirMessages) {
  struct Case {
    bool terminal;
    int colours;
    bool environment_colours;
    ViewerRefusal refusal;
    const char* text;
  };
  // The terminal test comes first, so 256 colours do not help without one. Colours announced by
  // the environment make up for a count of 0, but not for -1.
  const Case cases[] = {
      {false, 256, true, ViewerRefusal::ega_required, "\r\nEGA required.\r\n"},
      {true, -1, true, ViewerRefusal::color_mode_required, "\r\nColor mode required.\r\n"},
      {true, 2, false, ViewerRefusal::color_mode_required, "\r\nColor mode required.\r\n"},
      {true, 0, false, ViewerRefusal::color_mode_required, "\r\nColor mode required.\r\n"},
      {true, 0, true, ViewerRefusal::none, ""},
      {true, 8, false, ViewerRefusal::none, ""},
      {true, 256, false, ViewerRefusal::none, ""},
  };
  for (const Case& c : cases) {
    const ViewerRefusal refusal = check_display(c.terminal, c.colours, c.environment_colours);
    EXPECT_EQ(refusal, c.refusal) << c.terminal << " " << c.colours << " " << c.environment_colours;
    EXPECT_EQ(refusal_text(refusal), c.text);
  }
  EXPECT_EQ(refusal_text(ViewerRefusal::insufficient_memory), "\r\nInsufficient memory.\r\n");
}

TEST(ViewerChecks, PictureKeepsTheProportionsOfItsScreen) {
  struct Case {
    const char* name;
    int columns, rows, cell_width, cell_height;
    bool spare_last_row;
    CanvasPlace place;
  };
  // The picture is kept at 4 : 3. With 25 rows of 20 pixels it is 500 high and 667 wide, or 67
  // columns of 10, and (80 - 67) / 2 leaves 6 on the left. Unknown cells count as twice as high as
  // wide. Spare height stays below the picture, and neither side falls under one cell.
  const Case cases[] = {
      {"80 x 25, cells of unknown size", 80, 25, 0, 0, false, {67, 25, 6, 0}},
      {"80 x 25 of 10 x 20 pixels", 80, 25, 10, 20, false, {67, 25, 6, 0}},
      {"picture protocol keeps the last row", 80, 25, 10, 20, true, {64, 24, 8, 0}},
      {"tall terminal: full width", 80, 60, 10, 20, false, {80, 30, 0, 0}},
      {"square cells", 100, 50, 8, 8, false, {67, 50, 16, 0}},
      {"one cell", 1, 1, 0, 0, false, {1, 1, 0, 0}},
      {"nonsense size", 0, 0, -1, 5, false, {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    const CanvasPlace p = fit_canvas(c.columns, c.rows, c.cell_width, c.cell_height, c.spare_last_row);
    EXPECT_EQ(p.columns, c.place.columns) << c.name;
    EXPECT_EQ(p.rows, c.place.rows) << c.name;
    EXPECT_EQ(p.left, c.place.left) << c.name;
    EXPECT_EQ(p.top, c.place.top) << c.name;
  }
}

}  // namespace

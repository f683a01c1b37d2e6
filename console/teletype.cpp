/*
 * Writes cells at the cursor and moves it on, scrolling when a line ends on the last text row.
 */
#include "console/teletype.h"

#include <algorithm>

#include "console/console_record.h"

namespace {

unsigned char current_attribute(const Console& con) { return make_attribute(con.foreground, con.background); }

}  // namespace

void put_character(Console& con, unsigned char character) {
  // The column rests at 81 after a full row, so the wrap waits for another character.
  if (con.column > screen_columns) end_line(con);
  cell_at(con.screen, con.row, con.column) = Cell{character, current_attribute(con)};
  ++con.column;
}

void end_line(Console& con) {
  con.column = 1;
  if (con.row < text_area_rows) {
    ++con.row;
    return;
  }
  // Rows 1..24 move up one; row 25 stays where it is.
  auto& cells = con.screen.cells;
  // A forward copy suits this overlap, since the destination starts before the source.
  std::copy(cells.begin() + screen_columns, cells.begin() + text_area_rows * screen_columns, cells.begin());
  Cell blank{' ', current_attribute(con)};
  std::fill(cells.begin() + (text_area_rows - 1) * screen_columns, cells.begin() + text_area_rows * screen_columns,
            blank);
  con.row = text_area_rows;
}

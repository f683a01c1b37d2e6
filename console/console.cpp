/*
 * Carries out the screen, cursor, colour and key operations on a Console record. The printing
 * functions place text through put_character and end_line, which work at the record's cursor and
 * colours. Keys and pauses go to the platform layer, and wait_key and sleep_seconds present the
 * screen first, so that the user sees what was printed before the program stops to wait.
 */
#include "console/console.h"

#include <algorithm>

#include "console/number_format.h"
#include "console/platform.h"
#include "console/program_end.h"
#include "console/teletype.h"

namespace {

unsigned char current_attribute(const Console& con) { return make_attribute(con.foreground, con.background); }

// The line-fit rule: an item that does not fit in the rest of the row starts
// on the next one, unless the cursor is already in column 1.
void fit_item(Console& con, std::size_t length) {
  // In column 70 eleven characters still fit (81 - 70); a twelfth moves the whole item to the next
  // row.
  if (con.column != 1 && static_cast<long>(length) > 81 - con.column) end_line(con);
}

void put_characters(Console& con, std::string_view text) {
  for (char c : text) put_character(con, static_cast<unsigned char>(c));
}

}  // namespace

void clear_screen(Console& con) {
  // Blanks take the current colours, so a background set beforehand fills the screen.
  Cell blank{' ', current_attribute(con)};
  con.screen.cells.fill(blank);
  con.row = 1;
  con.column = 1;
}

void set_colors(Console& con, int foreground, int background, int border) {
  // All values are checked before the first one is stored. A border of -1 passes and leaves the
  // border as it was.
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15 || border < -1 || border > 15)
    stop_with_error(con, illegal_function_call);
  con.foreground = foreground;
  con.background = background;
  if (border >= 0) con.border = border;
}

void move_cursor(Console& con, int row, int column) {
  if (row < 1 || row > screen_rows || column < 0 || column > screen_columns)
    stop_with_error(con, illegal_function_call);
  con.row = row;
  if (column != 0) con.column = column;
}

void print_text(Console& con, std::string_view text) {
  fit_item(con, text.size());
  put_characters(con, text);
}

void print_line(Console& con, std::string_view text) {
  print_text(con, text);
  end_line(con);
}

void print_number(Console& con, float value) {
  // The trailing space counts towards the fit.
  std::string item = plain_number_text(value) + ' ';
  fit_item(con, item.size());
  put_characters(con, item);
}

void print_number_line(Console& con, float value) {
  print_number(con, value);
  end_line(con);
}

void print_picture(Console& con, std::string_view picture, float value) {
  auto text = picture_text(picture, value);
  if (!text) stop_with_error(con, illegal_function_call);
  // Unlike print_text, this starts at the cursor without the line-fit rule.
  put_characters(con, *text);
  end_line(con);
}

void print_spaces(Console& con, int count) {
  if (count <= 0) return;
  // Whole rows drop out: 85 gives 5 spaces and 80 gives none.
  for (int i = 0; i < count % screen_columns; ++i) put_character(con, ' ');
}

std::string poll_key(Console&) { return platform::read_key(false); }

std::string wait_key(Console& con) {
  platform::present(con);
  return platform::read_key(true);
}

void sleep_seconds(Console& con, double seconds) {
  platform::present(con);
  if (seconds > 0) platform::sleep_seconds(seconds);
}

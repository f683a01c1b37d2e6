/*
 * Draws the frame of the dialog's questions and reads a Y or N key. After any other key
 * answer_yes_no returns nothing, and its caller must loop and draw the whole question again.
 */
#include "lookangles/question_screen.h"

#include <string>

#include "console/console.h"
#include "shell/patterns.h"
#include "shell/screens.h"

void open_question_screen(Console& con, std::string_view title) {
  clear_screen(con);
  click(con);
  move_cursor(con, 8, 1);
  set_bright(con);
  print_line(con, title);
  set_normal(con);
}

std::optional<bool> answer_yes_no(Console& con, int yes_row, int no_row) {
  set_bright(con);
  move_cursor(con, yes_row, 41);
  print_line(con, "Y");
  move_cursor(con, no_row, 41);
  print_line(con, "N");
  set_normal(con);
  const std::string key = wait_key(con);
  if (key == "Y" || key == "y") return true;
  if (key == "N" || key == "n") return false;
  show_wrong_response(con);
  return std::nullopt;
}

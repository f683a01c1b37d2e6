#include "shell/patterns.h"

#include "console/console.h"

namespace {

constexpr int blue = 1;
constexpr int bright_white = 15;
constexpr int light_grey = 7;

}  // namespace

void set_bright(Console& con) { set_colors(con, bright_white, blue); }
void set_normal(Console& con) { set_colors(con, light_grey, blue); }

void click(Console& con) { sound_tone(con, 200, 1); }
void refusal_tone(Console& con) { sound_tone(con, 100, 3); }

void pause_for_key(Console& con, int row, int column) {
  move_cursor(con, row, column);
  print_text(con, "PRESS ANY KEY TO CONT. ");
  wait_key(con);
}

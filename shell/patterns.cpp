/*
 * Wraps the console's colour and tone calls in the fixed settings that the screens share.
 */
#include "shell/patterns.h"

#include "console/cga_colors.h"
#include "console/console.h"

void set_bright(Console& con) { set_colors(con, cga::bright_white, cga::blue); }
void set_normal(Console& con) { set_colors(con, cga::light_grey, cga::blue); }

void click(Console& con) { sound_tone(con, 200, 1); }
void refusal_tone(Console& con) { sound_refusal_tone(con, 100, 3); }

void pause_for_key(Console& con, int row, int column) {
  move_cursor(con, row, column);
  print_text(con, "PRESS ANY KEY TO CONT. ");
  // The key is discarded, and the prompt stays on the screen afterwards.
  wait_key(con);
}

#include "shell/patterns.h"

#include "console/console.h"
#include "shell/screens.h"

namespace {

constexpr int blue = 1;
constexpr int bright_white = 15;
constexpr int light_grey = 7;

constexpr int printer_question_row = 16;

}  // namespace

void set_bright(Console& con) { set_colors(con, bright_white, blue); }
void set_normal(Console& con) { set_colors(con, light_grey, blue); }

void click(Console& con) { sound_tone(con, 200, 1); }
void refusal_tone(Console& con) { sound_tone(con, 100, 3); }

int ask_printer(Console& con, const PrinterQuestion& question) {
  for (;;) {
    clear_screen(con);
    click(con);

    set_normal(con);
    move_cursor(con, question.box_row, 1);
    print_line(con, question.box_top);
    for (int i = 0; i < 3; ++i) print_line(con, question.box_middle);
    print_line(con, question.box_top);
    move_cursor(con, printer_question_row, question.question_column);
    print_text(con, question.question);

    set_bright(con);
    move_cursor(con, question.title_row, question.title_column);
    print_line(con, question.title);
    move_cursor(con, printer_question_row, question.digit1_column);
    print_line(con, "1");
    move_cursor(con, printer_question_row, question.digit2_column);
    print_line(con, "2");

    set_normal(con);
    const float value = text_to_number(wait_key(con));
    if (value == 1) return 1;
    if (value == 2) return 2;
    show_wrong_response(con);
  }
}

void pause_for_key(Console& con, int row, int column) {
  move_cursor(con, row, column);
  print_text(con, "PRESS ANY KEY TO CONT. ");
  wait_key(con);
}

int run_help_menu(Console& con, const HelpMenu& menu) {
  for (;;) {
    clear_screen(con);
    click(con);

    set_bright(con);
    move_cursor(con, menu.title_row, 1);
    print_line(con, menu.title);

    set_normal(con);
    move_cursor(con, menu.first_entry_row, 1);
    print_line(con, menu.entries[0]);
    print_line(con);
    print_line(con, menu.entries[1]);
    print_line(con);
    print_line(con, menu.entries[2]);

    set_bright(con);
    constexpr const char* digits[] = {"1", "2", "3"};
    for (int n = 0; n < 3; ++n) {
      move_cursor(con, menu.first_entry_row + 2 * n, menu.digit_column);
      print_line(con, digits[n]);
    }
    move_cursor(con, menu.prompt_row, menu.prompt_column);
    print_text(con, menu.prompt);

    set_normal(con);
    const float value = text_to_number(wait_key(con));
    if (value == 1) return 1;
    if (value == 2) return 2;
    if (value == 3) return 3;
    show_wrong_response(con);
    if (menu.refusal_tone_after_wrong) refusal_tone(con);
  }
}

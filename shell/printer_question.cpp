/*
 * Asks whether a report is to be printed, drawing the box, question and title from the caller's
 * layout. A key other than 1 or 2 leads to the wrong-response screen and a full redraw.
 */
#include "shell/printer_question.h"

#include "console/console.h"
#include "shell/patterns.h"
#include "shell/screens.h"

namespace {

constexpr int printer_question_row = 16;

}  // namespace

PrinterChoice ask_printer(Console& con, const PrinterQuestion& question) {
  for (;;) {
    clear_screen(con);
    click(con);

    set_normal(con);
    move_cursor(con, question.box_row, 1);
    print_line(con, question.box_top);
    // With the top line before and after, three middle lines make the box five rows high.
    for (int i = 0; i < 3; ++i) print_line(con, question.box_middle);
    print_line(con, question.box_top);
    move_cursor(con, printer_question_row, question.question_column);
    print_text(con, question.question);

    // Title and digits come after the normal text because they are bright and may overprint it.
    set_bright(con);
    move_cursor(con, question.title_row, question.title_column);
    print_line(con, question.title);
    move_cursor(con, printer_question_row, question.digit1_column);
    print_line(con, "1");
    move_cursor(con, printer_question_row, question.digit2_column);
    print_line(con, "2");

    set_normal(con);
    const float value = text_to_number(wait_key(con));
    if (value == 1) return PrinterChoice::print_report;
    if (value == 2) return PrinterChoice::no_report;
    show_wrong_response(con);
  }
}

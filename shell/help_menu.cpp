/*
 * Runs a feature's closing menu and turns its answer into the next place to go. The menu is drawn
 * from the caller's layout, one key is read, and a key other than 1, 2 or 3 shows the
 * wrong-response screen and draws everything afresh. The printer report is ended once, before the
 * loop.
 */
#include "shell/help_menu.h"

#include "console/console.h"
#include "console/printer.h"
#include "shell/patterns.h"
#include "shell/screens.h"

HelpAnswer run_help_menu(Console& con, const HelpMenu& menu) {
  // The feature's report is all sent: another session's may follow it.
  end_printer_report(con);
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
    // The digits are printed apart from the entries to be bright; the step of two matches the
    // blank line between entries, so a first row of 8 gives 8, 10 and 12.
    for (int n = 0; n < 3; ++n) {
      move_cursor(con, menu.first_entry_row + 2 * n, menu.digit_column);
      print_line(con, digits[n]);
    }
    move_cursor(con, menu.prompt_row, menu.prompt_column);
    print_text(con, menu.prompt);

    set_normal(con);
    const float value = text_to_number(wait_key(con));
    if (value == 1) return HelpAnswer::feature_again;
    if (value == 2) return HelpAnswer::main_menu;
    if (value == 3) return HelpAnswer::exit_screen;
    show_wrong_response(con);
    if (menu.refusal_tone_after_wrong) refusal_tone(con);
  }
}

std::optional<Handover> handover_after(HelpAnswer answer) {
  switch (answer) {
    case HelpAnswer::main_menu:
      return Handover::main_menu;
    case HelpAnswer::exit_screen:
      return Handover::exit_screen;
    // No handover means the caller stays in its feature.
    case HelpAnswer::feature_again:
      break;
  }
  return std::nullopt;
}

// Concrete for a rectangular foundation pad from its width, length and depth.

#include <string_view>

#include "calculators/ask_dimension.h"
#include "calculators/calculator_math.h"
#include "calculators/calculators.h"
#include "calculators/report_heading.h"
#include "console/console.h"
#include "console/printer.h"
#include "shell/help_menu.h"
#include "shell/patterns.h"
#include "shell/printer_question.h"

namespace {

// The title's 33 characters start in column 26, leaving two blanks to the box's stars in columns
// 23 and 61. Columns 52 and 62 are blank in the question text and receive the two digits.
constexpr PrinterQuestion printer_question{
    .box_row = 5,
    .box_top = "                      * * * * * * * * * * * * * * * * * * * *",
    .box_middle = "                      *                                     *",
    .title_row = 7,
    .title_column = 26,
    .title = "CONCRETE  NEEDED  FOR  SQUARE PAD",
    .question_column = 1,
    .question = "           DO YOU WANT THE PRINTER  ------------     = ON       = OFF ",
    .digit1_column = 52,
    .digit2_column = 62,
};

// With 29 blanks before each equals sign, the digit in column 28 has a blank on either side.
constexpr HelpMenu help_menu{
    .title_row = 4,
    .title = "                            SQUARE   PAD   HELP   MENU",
    .first_entry_row = 9,
    .entries = {"                             = NEW CONCRETE VOL. FOR SQUARE PAD",
                "                             = MAIN MENU", "                             = EXIT TO DOS"},
    .digit_column = 28,
    .prompt_row = 20,
    .prompt_column = 1,
    .prompt = "                           PLEASE ENTER YOUR SELECTION",
    .refusal_tone_after_wrong = false,
};

constexpr std::string_view feet_picture = "#####.## CUBIC FEET";
constexpr std::string_view yards_picture = "#####.## CUBIC YARD";

constexpr std::string_view report_box_top = "          * * * * * * * * * * * * * * * * * * * *";
constexpr std::string_view report_box_middle = "          *                                     *";
// The title line is 49 characters wide, the same as box_middle; a longer or shorter title needs
// its blanks adjusted to keep the right edge straight.
constexpr ReportHeading report_heading{
    .box_top = report_box_top,
    .box_middle = report_box_middle,
    .title_line = "          *  CONCRETE  NEEDED  FOR  SQUARE PAD  *",
    .date_label = "            DATE        ",
    .time_label = "            TIME        ",
};
constexpr std::string_view report_rule = "*****************************************************";

// What one run collects; nothing survives into the next run.
struct SquarePadRun {
  PrinterChoice printer_choice = PrinterChoice::no_report;
  float width = 0;   // inches, at least 0.01
  float length = 0;  // inches, at least 0.01
  float depth = 0;   // inches, the pad's thickness, at least 0.01
  // Computed once from the three accepted dimensions; the unit shown is chosen later, from this
  // value.
  ConcreteVolume volume{};
};

// Each answer is stored before the next question, since every test uses the dimensions accepted so
// far and puts the smallest allowed value in place of those still to come.
void ask_dimensions(Console& con, SquarePadRun& run) {
  const float least = smallest_foundation_dimension;
  clear_screen(con);
  click(con);
  move_cursor(con, 4, 1);
  set_normal(con);
  // Two dimensions are open here, so the width is tried with 0.01 inch for both.
  run.width = ask_dimension(con, "               ENTER THE WIDTH OF THE FOUNDATION IN INCHES ",
                            [&](float width) { return accept_pad_size(width, least, least); });
  click(con);
  print_line(con);
  run.length = ask_dimension(con, "               ENTER THE LENGTH OF THE FOUNDATION IN INCHES ",
                             [&](float length) { return accept_pad_size(run.width, length, least); });
  click(con);
  print_line(con);
  // Now the real volume is tested. With 1e20 inches for both width and length, a depth of 0.01
  // gives 1e38 cubic inches, which a float holds, while a depth of 1 gives 1e40 and is refused.
  run.depth = ask_dimension(con, "               ENTER THE DEPTH OF THE FOUNDATION IN INCHES ",
                            [&](float depth) { return accept_pad_size(run.width, run.length, depth); });
  click(con);
  print_line(con);
  print_line(con);
}

// Prints below the questions without clearing them, and sets only the result line in bright.
void show_result(Console& con, const SquarePadRun& run) {
  print_line(con, "                            ************************");
  print_line(con);
  print_line(con);
  set_bright(con);
  print_text(con, "           THE CONCRETE NEEDED FOR YOUR FOUNDATION IS ");
  // A pad of 120 by 120 by 4 inches is 57600 cubic inches, or 33.33 cubic feet, and is shown as
  // 1.23 cubic yards. A cube of 36 inches is exactly 27 cubic feet, no longer under the limit, and
  // appears as 1.00 cubic yard.
  if (show_pad_in_cubic_feet(run.volume))
    print_picture(con, feet_picture, run.volume.cubic_feet);
  else
    print_picture(con, yards_picture, run.volume.cubic_yards);
  set_normal(con);
}

// 26 lines in cubic feet, 29 in cubic yards.
void print_report(Console& con, const SquarePadRun& run) {
  // The heading gives 9 lines, the text up to the result 10 and the last loop 7, which makes 26.
  // The branch for cubic yards adds two blank lines and the rule.
  print_report_heading(con, report_heading);
  printer_line(con);
  printer_line(con);
  printer_line(con, "      INFORMATION BASED ON THE FOLLOWING PAD SIZE");
  printer_line(con);
  printer_text(con, "            WIDTH  IN INCHES  =  ");
  printer_number_line(con, run.width);
  printer_text(con, "            LENGTH IN INCHES  =  ");
  printer_number_line(con, run.length);
  printer_text(con, "            DEPTH  IN INCHES  =  ");
  printer_number_line(con, run.depth);
  printer_line(con);
  printer_line(con);
  printer_text(con, "       THE CONCRETE NEEDED IS ");
  if (show_pad_in_cubic_feet(run.volume)) {
    printer_picture(con, feet_picture, run.volume.cubic_feet);
  } else {
    printer_picture(con, yards_picture, run.volume.cubic_yards);
    printer_line(con);
    printer_line(con);
    printer_line(con, report_rule);
  }
  for (int line = 0; line < 7; ++line) printer_line(con);
}

}  // namespace

// Asks, computes, shows, prints if wanted and waits for a key, in that order; the report needs the
// volume, and the pause keeps the result in view before the help menu runs. The loop ends only
// with a Handover from the menu's answer.
Handover run_square_pad(Console& con) {
  for (;;) {
    // Declared inside the loop so that a second pad starts from zeros and not from the last pad's
    // dimensions.
    SquarePadRun run;
    run.printer_choice = ask_printer(con, printer_question);
    ask_dimensions(con, run);
    run.volume = compute_pad_volume(run.width, run.length, run.depth);
    show_result(con, run);
    if (run.printer_choice == PrinterChoice::print_report) print_report(con, run);
    pause_for_key(con, 20, 29);
    // Help answer 1: the whole calculator again, printer question first.
    if (const auto next = handover_after(run_help_menu(con, help_menu))) return *next;
  }
}

// Concrete for a round pier from its diameter and depth.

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

// A title of 33 characters from column 27 sits between the box's stars in columns 24 and 62 with
// two blanks on either side. The digits go into gaps in the question, at 55 and 67, two columns
// before its equals signs at 57 and 69.
constexpr PrinterQuestion printer_question{
    .box_row = 5,
    .box_top = "                       * * * * * * * * * * * * * * * * * * * *",
    .box_middle = "                       *                                     *",
    .title_row = 7,
    .title_column = 27,
    .title = "CONCRETE  NEEDED  FOR  PIER MOUNT",
    .question_column = 1,
    .question = "              DO YOU WANT THE PRINTER  ----------       = ON        = OFF ",
    .digit1_column = 55,
    .digit2_column = 67,
};

// The entries begin with 31 blanks, so the digit in column 30 stands two places before the equals
// sign in column 32.
constexpr HelpMenu help_menu{
    .title_row = 4,
    .title = "                           PIER   MOUNT  HELP  MENU",
    .first_entry_row = 9,
    .entries = {"                               = NEW PIER MOUNT DESIGN", "                               = MAIN MENU",
                "                               = EXIT TO DOS"},
    .digit_column = 30,
    .prompt_row = 20,
    .prompt_column = 1,
    .prompt = "                          PLEASE ENTER YOUR SELECTION ",
    .refusal_tone_after_wrong = false,
};

// The unit is part of the picture, so each picture has to be paired with the matching field of
// ConcreteVolume: feet_picture with cubic_feet, yards_picture with cubic_yards.
constexpr std::string_view feet_picture = "#####.## CUBIC FEET";
constexpr std::string_view yards_picture = "#####.## CUBIC YARD";

constexpr std::string_view report_box_top = "          * * * * * * * * * * * * * * * * * * * *";
constexpr std::string_view report_box_middle = "          *                                     *";
constexpr ReportHeading report_heading{
    .box_top = report_box_top,
    .box_middle = report_box_middle,
    .title_line = "          *  CONCRETE  NEEDED  FOR  PIER MOUNT  *",
    .date_label = "          DATE          ",
    .time_label = "          TIME          ",
};
constexpr std::string_view report_rule = "*****************************************************";

// What one run collects; nothing survives into the next run.
struct PierMountRun {
  PrinterChoice printer_choice = PrinterChoice::no_report;
  float diameter = 0;  // inches, at least 0.01
  float depth = 0;     // inches, at least 0.01
  // All zero until both dimensions are accepted and run_pier_mount computes it.
  ConcreteVolume volume{};
};

// Asks in a fixed order and stores each answer at once, because the depth is judged against the
// stored diameter.
void ask_dimensions(Console& con, PierMountRun& run) {
  clear_screen(con);
  click(con);
  move_cursor(con, 5, 1);
  // The depth is not known yet, so the diameter is tried with the smallest one, 0.01 inch. That
  // leaves at least one acceptable answer to the next question.
  run.diameter = ask_dimension(con, "                       ENTER THE DIAMETER ---- IN INCHES ", [](float diameter) {
    return accept_pier_size(diameter, smallest_foundation_dimension);
  });
  click(con);
  // Captures run by reference and reads the diameter stored just above. With the two questions
  // exchanged it would test against the initial 0.
  run.depth = ask_dimension(con, "                       ENTER THE DEPTH ------- IN INCHES ",
                            [&](float depth) { return accept_pier_size(run.diameter, depth); });
  click(con);
  print_line(con);
  print_line(con);
}

// Continues below the typed dimensions instead of clearing the screen, so the answers stay in view
// with the result.
void show_result(Console& con, const PierMountRun& run) {
  print_line(con, "                       *************************************");
  print_line(con);
  print_line(con);
  set_bright(con);
  print_text(con, "            THE CONCRETE NEEDED FOR YOUR PIER MOUNT IS ");
  // A pier 24 inches wide and 48 deep holds 3.14159 * 12 * 12 * 48 = 21714.67 cubic inches, or
  // 12.57 cubic feet; that is under one yard and is shown in feet. At 36 inches wide it is 28.27
  // cubic feet, shown as 1.05 cubic yards.
  if (show_pier_in_cubic_feet(run.volume)) {
    print_picture(con, feet_picture, run.volume.cubic_feet);
    print_line(con);
    print_line(con);
  } else {
    print_picture(con, yards_picture, run.volume.cubic_yards);
  }
  set_normal(con);
}

// 25 lines in either unit.
void print_report(Console& con, const PierMountRun& run) {
  // Nine heading lines, twelve down to the rule and four at the end make the 25. Both units print
  // a single result line, so the choice between them does not change the length.
  print_report_heading(con, report_heading);
  printer_line(con);
  printer_line(con);
  printer_line(con, "      INFORMATION BASED ON THE FOLLOWING PIER SIZE");
  printer_line(con);
  printer_text(con, "          THE DIAMETER IN INCHES  =  ");
  printer_number_line(con, run.diameter);
  printer_text(con, "          THE DEPTH    IN INCHES  =  ");
  printer_number_line(con, run.depth);
  printer_line(con);
  printer_line(con);
  printer_text(con, "       THE CONCRETE NEEDED IS  ");
  // Asks the same question as show_result, so paper and screen agree on the unit.
  if (show_pier_in_cubic_feet(run.volume))
    printer_picture(con, feet_picture, run.volume.cubic_feet);
  else
    printer_picture(con, yards_picture, run.volume.cubic_yards);
  printer_line(con);
  printer_line(con);
  printer_line(con, report_rule);
  for (int line = 0; line < 4; ++line) printer_line(con);
}

}  // namespace

// Each turn builds a new PierMountRun, takes the printer answer and the dimensions, and computes
// the volume once for both screen and paper. An empty result from handover_after repeats the loop;
// otherwise the Handover is returned.
Handover run_pier_mount(Console& con) {
  for (;;) {
    PierMountRun run;
    run.printer_choice = ask_printer(con, printer_question);
    ask_dimensions(con, run);
    run.volume = compute_pier_volume(run.diameter, run.depth);
    show_result(con, run);
    if (run.printer_choice == PrinterChoice::print_report) print_report(con, run);
    pause_for_key(con, 20, 33);
    // Help answer 1: the whole calculator again, printer question first.
    if (const auto next = handover_after(run_help_menu(con, help_menu))) return *next;
  }
}

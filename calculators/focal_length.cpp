// Focal length and f/D ratio of a parabolic dish from its diameter and depth.

#include <string>
#include <string_view>

#include "calculators/calculator_math.h"
#include "calculators/calculators.h"
#include "calculators/report_heading.h"
#include "console/console.h"
#include "console/printer.h"
#include "shell/help_menu.h"
#include "shell/patterns.h"
#include "shell/printer_question.h"

namespace {

constexpr std::string_view box_top = "                         * * * * * * * * * * * * * * * * * *";
constexpr std::string_view box_middle = "                         *                                 *";

// Row and column numbers count from 1. The box's side stars stand in columns 26 and 60, so a title
// of 29 characters from column 29 leaves two blanks on either side. The question is stored with
// blanks where the two digits go: its equals signs fall in columns 53 and 65, the digits in 51 and
// 63. Changing the text means moving the digit columns with it.
constexpr PrinterQuestion printer_question{
    .box_row = 5,
    .box_top = box_top,
    .box_middle = box_middle,
    .title_row = 7,
    .title_column = 29,
    .title = "FOCAL  LENGTH  AND  F/D RATIO",
    .question_column = 1,
    .question = "                   DO YOU WANT THE PRINTER  ----    = ON        = OFF ",
    .digit1_column = 51,
    .digit2_column = 63,
};

// Each entry opens with 30 blanks, which puts its equals sign in column 31 and leaves column 29
// free for the digit.
constexpr HelpMenu help_menu{
    .title_row = 4,
    .title = "                            FOCAL   LENGHT   HELP   MENU",
    .first_entry_row = 11,
    .entries = {"                              = NEW FOCAL LENGTH & F/D RATIO",
                "                              = MAIN MENU", "                              = EXIT TO DOS"},
    .digit_column = 29,
    .prompt_row = 20,
    .prompt_column = 33,
    // 54 characters from column 33: the line-fit rule moves it to row 21.
    .prompt = "                           PLEASE ENTER YOUR SELECTION",
    .refusal_tone_after_wrong = false,
};

// The dish in cross-section with a string across its rim.
constexpr std::string_view dish_drawing[] = {
    "             -\\-------------------------------------/-- <--- string",
    "                \\              /|\\                /",
    "                  \\             |               /",
    "                    \\          \\|/            /",
    "                      \\---------------------/",
};

constexpr std::string_view result_rule = "                       *********************************";
constexpr std::string_view inches_picture = "###.## INCHES";

constexpr std::string_view report_box_top = "         * * * * * * * * * * * * * * * * * *";
constexpr std::string_view report_box_middle = "         *                                 *";
// Here the title line carries its own stars, unlike the screen title. Two blanks, 29 characters
// and two blanks fill the 33 places between them, so its edges line up with box_middle.
constexpr ReportHeading report_heading{
    .box_top = report_box_top,
    .box_middle = report_box_middle,
    .title_line = "         *  FOCAL  LENGTH  AND  F/D RATIO  *",
    .date_label = "         DATE      ",
    .time_label = "         TIME      ",
};
constexpr std::string_view report_rule = "*****************************************************";

// What one run collects; nothing survives into the next run.
struct FocalLengthRun {
  // run_focal_length fills the fields from top to bottom; the last two are computed from the
  // accepted diameter and depth.
  PrinterChoice printer_choice = PrinterChoice::no_report;
  std::string description;  // never empty once accepted
  float diameter = 0;       // inches, at least 1
  float depth = 0;          // inches, at least 1
  float focal_length = 0;   // inches
  float fd_ratio = 0;
};

// Clears the screen on each turn, so a refused answer is gone when the question returns, unlike
// the diameter and depth questions, which continue below the old text.
std::string ask_description(Console& con) {
  for (;;) {
    clear_screen(con);
    click(con);
    print_line(con);
    set_bright(con);
    print_line(con, "             ENTER A DESCRIPTION OF THE DISH");
    set_normal(con);
    print_line(con);
    print_line(con, "             (Example .......   3.2 meter S/A)");
    print_line(con);
    std::string description = read_text(con, "             Enter your description  ");
    // The only way out of the loop, which lets show_result and print_report use the description
    // without testing for an empty one.
    if (!description.empty()) return description;
    refusal_tone(con);
  }
}

// A refused diameter prints its whole block again below the old one.
float ask_diameter(Console& con) {
  for (;;) {
    print_line(con);
    click(con);
    print_line(con);
    set_bright(con);
    print_line(con, "             ENTER THE DIAMETER OF THE DISH -- IN INCHES ");
    set_normal(con);
    print_line(con);
    print_line(con, "             (Example: A 10 foot dish = 120 inchs)");
    print_line(con);
    const float diameter = read_number(con, "             Enter your diameter  ");
    // Checked against the smallest depth: any depth then gives a finite
    // focal length, and a smaller diameter always gets past this question.
    if (accept_dish_size(diameter, smallest_dish_dimension)) return diameter;
    // Reached for a diameter under 1, such as 0.5, or for one whose square divided by 16 is too
    // large for a float, from about 7.4e19 inches. The focal length falls as the depth grows, so
    // depth 1 is the hardest case to test against.
    refusal_tone(con);
  }
}

// Takes the accepted diameter because a depth is judged together with it. A refusal repeats only
// this question, drawing included; the diameter stays as it was. A depth of 1 was already tested
// in ask_diameter, so there is an answer that ends the loop.
float ask_depth(Console& con, float diameter) {
  for (;;) {
    print_line(con);
    click(con);
    print_line(con);
    set_bright(con);
    print_line(con, "             ENTER THE DEPTH OF THE DISH ---- IN INCHES ");
    set_normal(con);
    print_line(con);
    for (std::string_view line : dish_drawing) print_line(con, line);
    print_line(con);
    const float depth = read_number(con, "             Enter your depth  ");
    if (accept_dish_size(diameter, depth)) return depth;
    refusal_tone(con);
  }
}

void show_result(Console& con, const FocalLengthRun& run) {
  clear_screen(con);
  move_cursor(con, 4, 1);
  set_bright(con);
  print_line(con, "                           FOCAL LENGTH AND F/D RATIO");
  set_normal(con);
  print_line(con);
  print_line(con, "                                     FOR A");
  print_line(con);
  // The example "3.2 meter S/A" has 13 characters: (80 - 13) / 2 is 33.5, which goes to the even
  // neighbour, 34 blanks. A description of 80 characters or more starts at the left edge.
  print_spaces(con, compute_centring_offset(text_length(run.description)));
  print_text(con, "");
  print_line(con, run.description);
  print_line(con);
  print_line(con);
  print_line(con, result_rule);
  print_line(con);
  set_bright(con);
  print_text(con, "                  THE FOCAL LENGTH FOR YOUR DISH IS ");
  print_picture(con, inches_picture, run.focal_length);
  set_normal(con);
  print_line(con);
  print_text(con, "                  BASED ON ------------  DIAMETER = ");
  print_picture(con, inches_picture, run.diameter);
  print_text(con, "                                         DEPTH    = ");
  print_picture(con, inches_picture, run.depth);
  print_line(con);
  print_line(con, result_rule);
  print_line(con);
  set_bright(con);
  print_text(con, "                     THE F/D RATIO FOR YOUR DISH IS ");
  print_picture(con, "###.##", run.fd_ratio);
  set_normal(con);
  print_line(con);
  print_line(con);
}

// 30 lines; the numbers in the plain format, not through a picture.
void print_report(Console& con, const FocalLengthRun& run) {
  // The heading takes 9 of the lines, the text down to and including the rule 14, and the loop at
  // the end 7. Keep the sum when adding or removing a line.
  print_report_heading(con, report_heading);
  printer_line(con);
  printer_line(con);
  printer_text(con, "         THIS IS FOR A ");
  // Three pieces make one printed line, as in "THIS IS FOR A 3.2 meter S/A DISH"; only the last
  // call ends it.
  printer_text(con, run.description);
  printer_line(con, " DISH");
  printer_line(con);
  printer_line(con);
  printer_text(con, "         DIAMETER IN INCHES = ");
  printer_number_line(con, run.diameter);
  printer_text(con, "         DEPTH    IN INCHES = ");
  printer_number_line(con, run.depth);
  printer_line(con);
  printer_text(con, "         THE FOCAL LENGTH IS ");
  printer_number(con, run.focal_length);
  printer_line(con, " INCHES");
  printer_line(con);
  printer_text(con, "         THE  F/D  RATIO  IS ");
  printer_number_line(con, run.fd_ratio);
  printer_line(con);
  printer_line(con);
  printer_line(con, report_rule);
  for (int line = 0; line < 7; ++line) printer_line(con);
}

}  // namespace

// The printer question comes first, but its answer is used only after the result is on the screen.
// The loop is left when handover_after gives a Handover; an empty result starts another run.
Handover run_focal_length(Console& con) {
  for (;;) {
    FocalLengthRun run;
    run.printer_choice = ask_printer(con, printer_question);
    run.description = ask_description(con);
    run.diameter = ask_diameter(con);
    run.depth = ask_depth(con, run.diameter);
    click(con);
    // The focal length must be stored before the ratio is taken from it. A dish 120 inches wide
    // and 20 deep gives 120 * (120 / 320) = 45 inches, then 45 / 120 = 0.375.
    run.focal_length = compute_focal_length(run.diameter, run.depth);
    run.fd_ratio = compute_fd_ratio(run.focal_length, run.diameter);
    show_result(con, run);
    if (run.printer_choice == PrinterChoice::print_report) print_report(con, run);
    // Waits before the help menu is run, so that the result can be read first.
    pause_for_key(con, 22, 29);
    // Help answer 1: the whole calculator again, printer question first.
    if (const auto next = handover_after(run_help_menu(con, help_menu))) return *next;
  }
}

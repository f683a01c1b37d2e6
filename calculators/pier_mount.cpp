// Concrete for a round pier from its diameter and depth.

#include <string_view>

#include "calculators/ask_dimension.h"
#include "calculators/calculator_math.h"
#include "calculators/calculators.h"
#include "console/console.h"
#include "console/printer.h"
#include "shell/patterns.h"

namespace {

constexpr PrinterQuestion printer_question{
    5,
    "                       * * * * * * * * * * * * * * * * * * * *",
    "                       *                                     *",
    7,
    27,
    "CONCRETE  NEEDED  FOR  PIER MOUNT",
    1,
    "              DO YOU WANT THE PRINTER  ----------       = ON        = OFF ",
    55,
    67,
};

constexpr HelpMenu help_menu{
    4,
    "                           PIER   MOUNT  HELP  MENU",
    9,
    {"                               = NEW PIER MOUNT DESIGN", "                               = MAIN MENU",
     "                               = EXIT TO DOS"},
    30,
    20,
    1,
    "                          PLEASE ENTER YOUR SELECTION ",
    false,
};

constexpr std::string_view feet_picture = "#####.## CUBIC FEET";
constexpr std::string_view yards_picture = "#####.## CUBIC YARD";

constexpr std::string_view report_box_top = "          * * * * * * * * * * * * * * * * * * * *";
constexpr std::string_view report_box_middle = "          *                                     *";
constexpr std::string_view report_rule = "*****************************************************";

// What one run collects; nothing survives into the next run.
struct PierMountRun {
  int printer_choice = 0;  // 1 = print the report, 2 = no report
  float diameter = 0;      // inches, at least 0.01
  float depth = 0;         // inches, at least 0.01
  ConcreteVolume volume{};
};

void ask_dimensions(Console& con, PierMountRun& run) {
  clear_screen(con);
  click(con);
  move_cursor(con, 5, 1);
  run.diameter = ask_dimension(con, "                       ENTER THE DIAMETER ---- IN INCHES ", [](float diameter) {
    return accept_pier_size(diameter, smallest_foundation_dimension);
  });
  click(con);
  run.depth = ask_dimension(con, "                       ENTER THE DEPTH ------- IN INCHES ",
                            [&](float depth) { return accept_pier_size(run.diameter, depth); });
  click(con);
  print_line(con);
  print_line(con);
}

void show_result(Console& con, const PierMountRun& run) {
  print_line(con, "                       *************************************");
  print_line(con);
  print_line(con);
  set_bright(con);
  print_text(con, "            THE CONCRETE NEEDED FOR YOUR PIER MOUNT IS ");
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
  printer_line(con, report_box_top);
  printer_line(con, report_box_middle);
  printer_line(con, "          *  CONCRETE  NEEDED  FOR  PIER MOUNT  *");
  printer_line(con, report_box_middle);
  printer_line(con, report_box_top);
  printer_line(con);
  printer_line(con);
  printer_text(con, "          DATE          ");
  printer_line(con, date_text(con));
  printer_text(con, "          TIME          ");
  printer_line(con, time_text(con));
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

Handover run_pier_mount(Console& con) {
  for (;;) {
    PierMountRun run;
    run.printer_choice = ask_printer(con, printer_question);
    ask_dimensions(con, run);
    run.volume = compute_pier_volume(run.diameter, run.depth);
    show_result(con, run);
    if (run.printer_choice != 2) print_report(con, run);
    pause_for_key(con, 20, 33);
    switch (run_help_menu(con, help_menu)) {
      case 2:
        return Handover::main_menu;
      case 3:
        return Handover::exit_screen;
      default:
        break;  // 1: the whole calculator again, printer question first
    }
  }
}

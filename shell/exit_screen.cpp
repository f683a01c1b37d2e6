#include <string_view>

#include "console/console.h"
#include "console/program_end.h"
#include "shell/patterns.h"
#include "shell/screens.h"

namespace {

constexpr int first_row = 4;

// Rows 4 to 14, normal.
constexpr std::string_view farewell[] = {
    "     Thank you for using SKYVANE5.   You may always find the latest  data",
    "     on satellite and cable-TV programs at The Skyvane Board, Skyvane Falls.",
    "",
    "",
    "     Join the conversations on the Skyvane Relay Net, the computer network of",
    "     the cable and satellite industry.  It was started by The Skyvane Board",
    "     and the Skyvane Downlink BBS of Skyvane Harbor.  Log on to either board",
    "     and ask the sysop how to join in.",
    "",
    "",
    "",
};

// Rows 15 to 23, bright.
constexpr std::string_view board[] = {
    "                              The Skyvane Board",
    "",
    "                              Skyvane Falls, Anystate",
    "",
    "                                (555) 555-0147",
    "",
    "",
    "",
    "                            Press any KEY to exit.",
};

}  // namespace

void show_exit_screen(Console& con) {
  clear_screen(con);
  move_cursor(con, first_row, 1);
  set_normal(con);
  for (std::string_view line : farewell) print_line(con, line);
  set_bright(con);
  for (std::string_view line : board) print_line(con, line);
  set_normal(con);
  wait_key(con);
  clear_screen(con);
  end_program(con);
}

#include <string_view>

#include "console/console.h"
#include "shell/patterns.h"
#include "shell/screens.h"

namespace {

// Every line is 80 characters, so each fills its row blue across the whole
// width and the deferred wrap keeps the next line on the row below.
constexpr int width = 80;

constexpr std::string_view title = "                                    Skyvane                                     ";

// Rows 3 to 21, normal.
constexpr std::string_view body[] = {
    "                                  version 5.0                                   ",
    "                                                                                ",
    "    The following information for installing satellite systems was gathered     ",
    "    by the Skyvane author, who runs The Skyvane Board BBS in Skyvane Falls.     ",
    "                                                                                ",
    "    This program allows you to find your Latitude and Longitude along with      ",
    "    the Magnetic Deviation for your area.                                       ",
    "                                                                                ",
    "    Once you have your site data you can find the Satellite Look Angles.        ",
    "    This program lists the look angles for satellites in the C & KU Bands.      ",
    "                                                                                ",
    "    This program may also be used to find the volume of concrete needed for     ",
    "    your installation.                                                          ",
    "                                                                                ",
    "    Additional information may be found at:                                     ",
    "                                                                                ",
    "                               The Skyvane Board                                ",
    "                                 (555) 555-0147                                 ",
    "                                                                                ",
};

constexpr int prompt_row = 22;
constexpr std::string_view prompt = "                     PRESS  ANY  KEY  TO  START  THE  PROGRAM.                  ";

consteval bool all_full_width() {
  if (title.size() != width || prompt.size() != width) return false;
  for (std::string_view line : body)
    if (line.size() != width) return false;
  return true;
}
static_assert(all_full_width());

}  // namespace

// Entered in the program's start colours, 7 on 0: rows 1 and 23 to 25 stay
// black around a blue band on rows 2 to 22.
void show_start_screen(Console& con) {
  clear_screen(con);
  set_normal(con);
  print_line(con);
  set_bright(con);
  print_line(con, title);
  set_normal(con);
  for (std::string_view line : body) print_line(con, line);
  set_bright(con);
  move_cursor(con, prompt_row, 1);
  print_line(con, prompt);
  set_normal(con);
  wait_key(con);  // any key; it chooses nothing
}

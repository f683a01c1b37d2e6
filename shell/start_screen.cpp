#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "console/console.h"
#include "console/text.h"
#include "shell/patterns.h"
#include "shell/screens.h"

namespace {

using namespace std::string_view_literals;

// Every line is 80 characters, so each fills its row blue across the whole
// width and the deferred wrap keeps the next line on the row below.
constexpr std::size_t width = 80;

constexpr std::string_view title = "                                    Skyvane                                     ";

constexpr std::string_view blank_line =
    "                                                                                ";

// Row 6: who gathered the information, and where his board is.
constexpr std::array author_line{"    and written by "sv, board::author, ", Sysop of "sv, board::home.name, " in "sv,
                                 board::home.town,        "."sv};
static_assert(joined_length(author_line) <= width);

// Rows 3 to 21, normal, each filled to the whole width.
std::vector<std::string> body_lines() {
  return {
      "                                  version 5.0                                   ",
      std::string(blank_line),
      "    The following information for installing satellite systems was gathered     ",
      padded_text(joined(author_line), width),
      std::string(blank_line),
      "    This program allows you to find your Latitude and Longitude along with      ",
      "    the Magnetic Deviation for your area.                                       ",
      std::string(blank_line),
      "    Once you have your site data you can find the Satellite Look Angles.        ",
      "    This program lists the look angles for satellites in the C & KU Bands.      ",
      std::string(blank_line),
      "    This program may also be used to find the volume of concrete needed for     ",
      "    your installation.                                                          ",
      std::string(blank_line),
      "    Additional information may be found at:                                     ",
      std::string(blank_line),
      padded_text(centred_text(board::home.name, width), width),
      padded_text(centred_text(board::telephone, width), width),
      std::string(blank_line),
  };
}

constexpr int prompt_row = 22;
constexpr std::string_view prompt = "                     PRESS  ANY  KEY  TO  START  THE  PROGRAM.                  ";

static_assert(title.size() == width && prompt.size() == width && blank_line.size() == width);
static_assert(board::home.name.size() <= width && board::telephone.size() <= width);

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
  for (const std::string& line : body_lines()) print_line(con, line);
  set_bright(con);
  move_cursor(con, prompt_row, 1);
  print_line(con, prompt);
  set_normal(con);
  wait_key(con);  // any key; it chooses nothing
}

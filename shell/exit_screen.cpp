/*
 * Prints the closing page and ends the program. The text is built as two lists of rows, the first
 * printed in normal colours and the second in bright, after a single cursor move, so a row's place
 * follows from the number of lines printed before it. Names, towns and the telephone number come
 * from the board constants, and the lines kept as constexpr arrays are checked against the screen
 * width at compile time.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "console/console.h"
#include "console/program_end.h"
#include "console/text.h"
#include "shell/patterns.h"
#include "shell/screens.h"

namespace {

constexpr int first_row = 4;

using namespace std::string_view_literals;

// Each line keeps to the 80 columns of its row.
constexpr std::size_t width = 80;

constexpr std::array board_line{"     on satellite and cable-TV programs at "sv, board::home.name, ", "sv,
                                board::home.town, "."sv};
constexpr std::array network_line{"     Join the conversations on the "sv, board::network,
                                  ", the computer network of"sv};
constexpr std::array started_line{"     the cable and satellite industry.  It was started by "sv, board::home.name};
constexpr std::array second_line{"     and the "sv, board::second.name, " of "sv, board::second.town,
                                 ".  Log on to either board"sv};
static_assert(joined_length(board_line) <= width && joined_length(network_line) <= width &&
              joined_length(started_line) <= width && joined_length(second_line) <= width);

// Rows 4 to 14, normal.
std::vector<std::string> farewell_lines() {
  // The empty strings hold rows: these eleven entries fill rows 4 to 14, and adding or dropping
  // one shifts the bright block below, which has no cursor move of its own.
  return {
      "     Thank you for using SKYVANE5.   You may always find the latest  data",
      joined(board_line),
      "",
      "",
      joined(network_line),
      joined(started_line),
      joined(second_line),
      "     and ask the sysop how to join in.",
      "",
      "",
      "",
  };
}

constexpr std::string_view name_indent = "                              ";      // 30 blanks
constexpr std::string_view number_indent = "                                ";  // 32 blanks
constexpr std::array town_line{name_indent, board::home.town, ", "sv, board::home.state};
static_assert(joined_length(town_line) <= width);

// Rows 15 to 23, bright.
std::vector<std::string> board_lines() {
  return {
      joined({name_indent, board::home.name}),
      "",
      joined(town_line),
      "",
      joined({number_indent, board::telephone}),
      "",
      "",
      "",
      "                            Press any KEY to exit.",
  };
}

}  // namespace

void show_exit_screen(Console& con) {
  clear_screen(con);
  move_cursor(con, first_row, 1);
  set_normal(con);
  for (const std::string& line : farewell_lines()) print_line(con, line);
  set_bright(con);
  for (const std::string& line : board_lines()) print_line(con, line);
  set_normal(con);
  // The wait stands before the clearing so that the page stays up until a key is pressed. The
  // function is declared noreturn, so end_program must not come back.
  wait_key(con);
  clear_screen(con);
  end_program(con);
}

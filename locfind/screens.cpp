/*
 * Draws the program's three full screens and takes the keys typed on them. The title and exit
 * texts are built as lists of coloured lines, with the board's details joined in from constants
 * whose lengths are checked while compiling; the state list is a fixed table. Rows are placed by
 * printing from the top after a clear, so adding or removing a line moves everything below it.
 * Colours stay set in the console from one function to the next.
 */
#include "locfind/screens.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "console/cga_colors.h"
#include "console/console.h"
#include "console/program_end.h"
#include "console/text.h"

namespace locfind {

namespace {

constexpr int blue = cga::blue;
constexpr int bright = cga::bright_white;
constexpr int normal = cga::light_grey;

// Every title line is this wide, so column 80 keeps the starting black.
constexpr std::size_t title_width = 79;

using namespace std::string_view_literals;

// One foreground serves the whole row, so a row cannot mix bright and normal text.
struct ScreenLine {
  int foreground;  // on blue, border blue
  std::string text;
};

// The lines that name the author, his board and the network, on both
// screens; indent is the screen's margin.
template <std::size_t indent_size>
struct BoardLines {
  // Cut from three blanks, so indent_size may be 0 to 3: BoardLines<3> gives the title's margin,
  // BoardLines<2> the exit screen's. The view stays valid because it points into a literal.
  static constexpr std::string_view indent = std::string_view("   ").substr(0, indent_size);
  // Kept as separate pieces so that joined_length can add them up at compile time; joined makes
  // the string only when a screen is drawn.
  static constexpr std::array written_by{
      indent, "This program was written by "sv, board::author, " (Sysop) of "sv, board::home.name, "."sv};
  static constexpr std::array network_start{indent,   board::home.name,   " and the "sv,   board::second.name,
                                            " of "sv, board::second.town, " have formed"sv};
  static constexpr std::array network_name{indent, "a computer network, the "sv, board::network,
                                           ", with conferences on satellite and"sv};
  // After written_by comes "  This" on the title screen, "  You" on the exit screen.
  static_assert(joined_length(written_by) + "  This"sv.size() <= title_width &&
                joined_length(network_start) <= title_width && joined_length(network_name) <= title_width);
};

// Rows 1..22 of the title screen, top to bottom; row 23 is the start prompt.
// Lines shorter than 79 characters are padded with blanks when printed.
std::vector<ScreenLine> title_lines() {
  using lines = BoardLines<3>;
  static constexpr std::array locating_at{"   Satellite Locating programs at "sv, board::home.name, "."sv};
  static constexpr std::array cable_board{"        "sv, board::home.name,
                                          " is a CATV/SMATV & WIRELESS Cable related Board."sv};
  // A longer board name stops the build here instead of making a row run past column 79 and upset
  // the rows under it.
  static_assert(joined_length(locating_at) <= title_width && joined_length(cable_board) <= title_width);
  // Empty entries matter: each prints as 79 blue blanks, and dropping one would shift the later
  // rows and the prompt up.
  return {
      {bright, ""},
      {bright, "                                 Locfind5.EXE                                  "},
      {normal, "                              (Locfind Ver. 5.0)                               "},
      {normal, ""},
      {normal, joined(lines::written_by) + "  This"},
      {normal, "   program will allow you to find the Latitude & Longitude for your location.  "},
      {normal, "   You will need to have a copy of LIST.COM in the same directory or in your   "},
      {normal, "   path.  You may edit the state files [LL-xx] with any ASCII type editor.     "},
      {normal, ""},
      {normal, "   You may always find updates for Latitudes & Longitudes and the latest in    "},
      {normal, joined(locating_at)},
      {normal, ""},
      {normal, joined(lines::network_start)},
      {normal, joined(lines::network_name)},
      {normal, "   cable related topics.                                                       "},
      {normal, ""},
      {bright, centred_text(board::home.name, title_width)},
      {bright, centred_text(board::telephone, title_width)},
      {normal, "                                 300/9600 Baud                                 "},
      {normal, ""},
      {normal, joined(cable_board)},
      {normal, ""},
  };
}

// Printed directly, not through print_title_line, so the blanks that fill out the row are part of
// the text.
constexpr std::string_view title_prompt =
    "                             Press any KEY to START                            ";

// Rows 4..21 of the state list, kept as printed: no period after 4 and 22,
// "Deleware", and the blank after Ohio.
constexpr std::array<std::string_view, 18> state_rows = {{
    "       1. Alabama            19. Louisiana            37. Oklahoma",
    "       2. Alaska             20. Maine                38. Oregon",
    "       3. Arizona            21. Maryland             39. Pennsylvania",
    "       4  Arkansas           22  Massachusetts        40. Puerto Rico",
    "       5. California         23. Michigan             41. Rhode Island",
    "       6. Colorado           24. Minnesota            42. South Carolina",
    "       7. Connecticut        25. Mississippi          43. South Dakota",
    "       8. Deleware           26. Missouri             44. Tennessee",
    "       9. D.C.               27. Montana              45. Texas",
    "      10. Florida            28. Nebraska             46. Utah",
    "      11. Georgia            29. Nevada               47. Vermont",
    "      12. Hawaii             30. New Hampshire        48. Virginia",
    "      13. Idaho              31. New Jersey           49. Washington",
    "      14. Illinois           32. New Mexico           50. West Virginia",
    "      15. Indiana            33. New York             51. Wisconsin",
    "      16. Iowa               34. North Carolina       52. Wyoming",
    "      17. Kansas             35. North Dakota",
    "      18. Kentucky           36. Ohio ",
}};

// The board's name and number on the exit screen: centred one column left
// of the title screen's.
constexpr std::size_t exit_centre_width = title_width - 2;

// Rows 1..19 of the exit screen; row 20 is the key prompt.
std::vector<ScreenLine> exit_lines() {
  using lines = BoardLines<2>;
  // These have wording and margins of their own, unlike the title screen's, so they are checked
  // against the width separately.
  static constexpr std::array locating_at{"  Locating programs at "sv, board::home.name, "."sv};
  static constexpr std::array cable_board{"         "sv, board::home.name,
                                          " is a CATV/SMATV & WIRELESS Cable related Board."sv};
  static_assert(joined_length(locating_at) <= title_width && joined_length(cable_board) <= title_width);
  return {
      {normal, ""},
      {normal, ""},
      {normal, ""},
      {normal, joined(lines::written_by) + "  You"},
      {normal, "  may find updates for Latitudes & Longitudes and the latest in  Satellite"},
      {normal, joined(locating_at)},
      {normal, ""},
      {normal, joined(lines::network_start)},
      {normal, joined(lines::network_name)},
      {normal, "  cable related topics."},
      {normal, ""},
      {bright, centred_text(board::home.name, exit_centre_width)},
      {bright, centred_text(board::telephone, exit_centre_width)},
      {normal, "                                300/9600 Baud"},
      {normal, ""},
      {normal, joined(cable_board)},
      {normal, ""},
      {normal, ""},
      {normal, ""},
  };
}

constexpr std::string_view exit_prompt = "                            Press any KEY to Exit";

// Blanks carry the background colour to column 79, even for an empty text. A longer text is
// printed as it is, not cut.
void print_title_line(Console& con, std::string_view text) {
  std::string line(text);
  if (line.size() < title_width) line.append(title_width - line.size(), ' ');
  print_line(con, line);
}

}  // namespace

// The clear has to come before the first set_colors: it fills the screen with the current colours,
// and the blue must reach only the columns printed afterwards.
void show_title_screen(Console& con) {
  clear_screen(con);  // in the starting grey on black
  for (const ScreenLine& line : title_lines()) {
    set_colors(con, line.foreground, blue, blue);
    print_title_line(con, line.text);
  }
  set_colors(con, bright, blue, blue);
  print_text(con, title_prompt);
  print_line(con);
}

void wait_start_key(Console& con) {
  wait_key(con);
  beep(con);
}

// The number is returned as read, with no check of its range; run_locfind hands it to
// classify_selection, which decides what it means.
float ask_state_selection(Console& con) {
  clear_screen(con);
  set_colors(con, bright, blue, blue);
  print_line(con);
  print_line(con, "                        L I S T    O F    S T A T E S");
  set_colors(con, normal, blue, blue);
  print_line(con);
  for (std::string_view row : state_rows) print_line(con, row);
  // The exit choice stands on the Kentucky row, its "53." under column 55.
  set_colors(con, bright, blue, blue);
  // The list's 18 rows fill 4 to 21, leaving the cursor on row 22, so it goes back up one. The
  // text starts with a blank at column 54, which puts "53." at 55; the two line ends after it
  // bring the prompt to row 23.
  move_cursor(con, 21, 54);
  print_line(con, " 53. To Exit ");
  print_line(con);
  float selection = read_number(con, "                           Enter your Selection ");
  set_colors(con, bright, blue, blue);
  return selection;
}

// Lines are printed without padding, unlike the title's. The state list leaves blue as the
// background, so the clear already colours the rest of each row.
void show_locfind_exit_screen(Console& con) {
  clear_screen(con);
  for (const ScreenLine& line : exit_lines()) {
    set_colors(con, line.foreground, blue, blue);
    print_line(con, line.text);
  }
  set_colors(con, bright, blue, blue);
  print_text(con, exit_prompt);
  print_line(con);
  set_colors(con, normal, blue, blue);
  wait_key(con);
  clear_screen(con);
  // Ends the process, which the [[noreturn]] declaration relies on; run_locfind has no break after
  // its call for the same reason.
  end_program(con);
}

}  // namespace locfind

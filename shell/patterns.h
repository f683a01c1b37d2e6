#pragma once

#include <array>
#include <string_view>

struct Console;

// Colours and sounds every feature screen uses.
void set_bright(Console& con);    // 15 on 1
void set_normal(Console& con);    // 7 on 1
void click(Console& con);         // 200 Hz, 1 tick
void refusal_tone(Console& con);  // 100 Hz, 3 ticks

// The printer question that opens every feature.
struct PrinterQuestion {
  int box_row;                  // first of the box's five rows
  std::string_view box_top;     // the top and bottom line of asterisks
  std::string_view box_middle;  // the middle line, drawn three times
  int title_row, title_column;
  std::string_view title;
  int question_column;  // the question stands on row 16
  std::string_view question;
  int digit1_column, digit2_column;
};

// 1 = print the report, 2 = no report.
int ask_printer(Console& con, const PrinterQuestion& question);

// "PRESS ANY KEY TO CONT. " at the position, in the current colours, then a key.
void pause_for_key(Console& con, int row, int column);

// The three-choice help menu that closes every feature.
struct HelpMenu {
  int title_row;           // an empty row 1 comes first when 2
  std::string_view title;  // printed from column 1
  int first_entry_row;     // entries on r, r + 2, r + 4
  std::array<std::string_view, 3> entries;
  int digit_column;
  int prompt_row, prompt_column;
  std::string_view prompt;        // line-fit rule applies
  bool refusal_tone_after_wrong;  // the satellite menu's extra tone
};

// 1 = the feature again, 2 = main menu, 3 = exit screen.
int run_help_menu(Console& con, const HelpMenu& menu);

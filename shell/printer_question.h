#pragma once

#include <string_view>

struct Console;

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

// The answer: key 1 or key 2.
enum class PrinterChoice { print_report, no_report };

PrinterChoice ask_printer(Console& con, const PrinterQuestion& question);

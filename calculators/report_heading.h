#pragma once

#include <string_view>

struct Console;

// The box with the report's title, then the date and the time: how every
// calculator's report begins.
struct ReportHeading {
  std::string_view box_top;     // printed above and below
  std::string_view box_middle;  // printed above and below the title line
  std::string_view title_line;
  std::string_view date_label;  // the date follows on the same line
  std::string_view time_label;
};

void print_report_heading(Console& con, const ReportHeading& heading);

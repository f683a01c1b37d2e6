#pragma once

#include <string_view>

struct Console;

// Report output: plain text, CR LF line ends, wrapped after the channel width.
void printer_text(Console& con, std::string_view text);
void printer_line(Console& con, std::string_view text = {});
void printer_number(Console& con, float value);
void printer_number_line(Console& con, float value);
void printer_picture(Console& con, std::string_view picture, float value);

// The feature's report is complete (its help menu follows); the channel
// stays open.
void end_printer_report(Console& con);

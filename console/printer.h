#pragma once

#include <cstdint>
#include <string_view>

struct Console;

// The printer "LPT1": closed until the first character is sent to it, then
// open until the program ends.
struct PrinterChannel {
  bool open = false;
  std::uint8_t column = 0;  // characters on the current printer line
  std::uint8_t width = 80;  // the printer line length
};

void printer_text(Console& con, std::string_view text);
void printer_line(Console& con, std::string_view text = {});
void printer_number(Console& con, float value);
void printer_number_line(Console& con, float value);
void printer_picture(Console& con, std::string_view picture, float value);

// Closes the channel if it was opened (the program is ending).
void close_printer(Console& con);

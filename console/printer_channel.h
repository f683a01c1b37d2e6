#pragma once

#include <cstdint>

struct Console;

// The printer "LPT1": closed until the first character is sent to it, then
// open until the program ends.
struct PrinterChannel {
  bool open = false;
  std::uint8_t column = 0;  // characters on the current printer line
  std::uint8_t width = 80;  // the printer line length
};

// Closes the channel if it was opened; the program is ending. 0, or the
// error code when the printer did not take what was sent.
int release_printer(Console& con);

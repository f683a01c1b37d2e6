#pragma once

#include "console/printer_channel.h"
#include "console/screen.h"

// The program's console state: the screen, the cursor, the current colours
// and the printer channel; the tones are queued on the platform's player. One
// of these per program, passed by reference to every operation.
struct Console {
  Screen screen;
  int row = 1;              // 1..24 (25 only after move_cursor to it)
  int column = 1;           // 1..81; 81 = line full, the wrap is deferred
  int foreground = 7;       // 0..31, 16..31 blinking
  int background = 0;       // 0..15
  int border = 0;           // 0..15, shown where the display has a frame
  bool monochrome = false;  // display as a monochrome adapter would
  PrinterChannel printer;
  const char* module_name = "        ";  // each program names itself: 8 characters, blank padded
};

#pragma once

struct Console;

// Printing one character at the cursor (deferred wrap) and ending a line
// (scrolling rows 1..24 at row 24): what every print and the error report are
// made of.
void put_character(Console& con, unsigned char character);
void end_line(Console& con);

#pragma once

#include <string>
#include <string_view>

#include "console/printer.h"
#include "console/screen.h"

// The program's console state: the screen, the cursor, the current colours,
// the tone player and the printer channel. One of these per program, passed
// by reference to every operation.
struct Console {
  Screen screen;
  int row = 1;              // 1..24 (25 only after move_cursor to it)
  int column = 1;           // 1..81; 81 = line full, the wrap is deferred
  int foreground = 7;       // 0..31, 16..31 blinking
  int background = 0;       // 0..15
  int border = 0;           // 0..15, shown where the display has a frame
  bool monochrome = false;  // display as a monochrome adapter would
  double tone_end = 0;      // monotonic seconds at which the playing tone ends
  PrinterChannel printer;
  const char* module_name = "SKYVANE5";  // always 8 characters, blank padded
};

// Screen and cursor.
void clear_screen(Console& con);
void set_colors(Console& con, int foreground, int background, int border = -1);
void move_cursor(Console& con, int row, int column = 0);  // column 0: unchanged
void print_text(Console& con, std::string_view text);
void print_line(Console& con, std::string_view text = {});
void print_number(Console& con, float value);
void print_number_line(Console& con, float value);
void print_picture(Console& con, std::string_view picture, float value);
void print_spaces(Console& con, int count);

// Printing one character at the cursor (deferred wrap) and ending a line
// (scrolling rows 1..24 at row 24): what every print is made of.
void put_character(Console& con, unsigned char character);
void end_line(Console& con);

// Typed lines, edited in place; invalid lines get "Redo from start".
std::string read_text(Console& con, std::string_view prompt);
float read_number(Console& con, std::string_view prompt);

// Keys: "" when none is waiting, one character, or "\0" + scan code.
std::string poll_key(Console& con);
std::string wait_key(Console& con);

// Texts and numbers.
float text_to_number(std::string_view text);
std::string number_to_text(float value);
int text_length(std::string_view text);
std::string left_text(std::string_view text, int count);

// Tones. Durations are clock ticks, 18.2 to the second.
constexpr double ticks_per_second = 18.2;
void sound_tone(Console& con, double frequency, double ticks);
void wait_for_tone(Console& con);
void beep(Console& con);

// Clock and calendar.
float clock_seconds(Console& con);
std::string date_text(Console& con);
std::string time_text(Console& con);

// Shows the screen, then sleeps: the program's only way to pause.
void sleep_seconds(Console& con, double seconds);

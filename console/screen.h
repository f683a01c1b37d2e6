#pragma once

#include <array>
#include <string>

// The 25 x 80 text screen: rows 1..24 are the text area that prints and
// scrolls; row 25 is touched only by clear_screen.
constexpr int screen_rows = 25;
constexpr int screen_columns = 80;
constexpr int text_area_rows = 24;

struct Cell {
  unsigned char character = ' ';   // code page 437
  unsigned char attribute = 0x07;  // background * 16 + foreground, +128 blinking
};

struct Screen {
  std::array<Cell, screen_rows * screen_columns> cells{};
};

// row 1..25, column 1..80; callers keep to those ranges.
inline Cell& cell_at(Screen& screen, int row, int column) {
  return screen.cells[(row - 1) * screen_columns + (column - 1)];
}
inline const Cell& cell_at(const Screen& screen, int row, int column) {
  return screen.cells[(row - 1) * screen_columns + (column - 1)];
}

// The characters of one row, all 80 of them, trailing blanks kept.
std::string row_text(const Screen& screen, int row);

// 25 lines of 80 characters, each ended by '\n': what a test compares.
std::string screen_text(const Screen& screen);

// Attribute from foreground 0..31 (16..31 blinking) and background 0..15
// (8..15 show as their value minus 8).
unsigned char make_attribute(int foreground, int background);

// How the attribute shows on a monochrome adapter in its monochrome text mode:
// any background but 0 shows as 0, unless the pair is 0 on 7.
unsigned char monochrome_attribute(unsigned char attribute);

/*
 * Turns screen cells into plain text, and packs or adapts colour attributes.
 */
#include "console/screen.h"

std::string row_text(const Screen& screen, int row) {
  std::string text(screen_columns, ' ');
  for (int column = 1; column <= screen_columns; ++column)
    text[column - 1] = static_cast<char>(cell_at(screen, row, column).character);
  return text;
}

std::string screen_text(const Screen& screen) {
  std::string text;
  text.reserve(screen_rows * (screen_columns + 1));
  for (int row = 1; row <= screen_rows; ++row) text += row_text(screen, row) + '\n';
  return text;
}

unsigned char make_attribute(int foreground, int background) {
  // Foreground 20 on background 9 gives 16 + 4 + 128 = 148: background 1, foreground 4, blinking.
  int blink = foreground >= 16 ? 128 : 0;
  return static_cast<unsigned char>((background & 7) * 16 + (foreground & 15) + blink);
}

unsigned char monochrome_attribute(unsigned char attribute) {
  int background = (attribute >> 4) & 7;
  int foreground = attribute & 15;
  bool inverse = foreground == 0 && background == 7;
  // The mask clears the three background bits and keeps blinking and foreground: 0x9E becomes
  // 0x8E.
  if (background != 0 && !inverse) attribute &= 0x8F;
  return attribute;
}

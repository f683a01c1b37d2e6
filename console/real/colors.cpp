#include "console/real/colors.h"

#include "console/screen.h"

namespace {

// The 16 text colours in the 256-colour palette, chosen near the CGA tones:
// black, blue, green, cyan, red, magenta, brown, light grey, dark grey,
// light blue, light green, light cyan, light red, light magenta, yellow, white.
constexpr int palette_colors[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// CGA order (blue is 1, red is 4) against ANSI order (red is 1, blue is 4).
constexpr int ansi_colors[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int terminal_color(int color, ColorMode mode) {
  if (mode == ColorMode::palette256) return palette_colors[color & 15];
  if (mode == ColorMode::ansi8) return ansi_colors[color & 7];
  return -1;
}

int color_pairs_needed(ColorMode mode) {
  if (mode == ColorMode::palette256) return 1 + 8 * 16;
  if (mode == ColorMode::ansi8) return 8 * 8;
  return 1;
}

CellLook look_of(unsigned char attribute, ColorMode mode) {
  CellLook look;
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;  // 8..15 show as 0..7
  look.blink = (attribute & 0x80) != 0;
  switch (mode) {
    case ColorMode::palette256:
      look.foreground = palette_colors[foreground];
      look.background = palette_colors[background];
      look.pair = 1 + background * 16 + foreground;
      break;
    case ColorMode::ansi8:
      look.foreground = ansi_colors[foreground & 7];
      look.background = ansi_colors[background];
      look.bold = (foreground & 8) != 0;
      // Pair 0 is the terminal's default pair, set to grey on black, so the
      // grey-on-black start screen needs no pair of its own.
      look.pair = background * 8 + ((foreground & 7) ^ 7);
      break;
    case ColorMode::monochrome: {
      unsigned char mono = monochrome_attribute(attribute);
      look.blink = (mono & 0x80) != 0;
      look.reverse = (mono & 0x7F) == 0x70;
      look.bold = (mono & 0x08) != 0 && !look.reverse;
      look.underline = (mono & 0x77) == 0x01;
      look.invisible = (mono & 0x77) == 0x00;
      break;
    }
  }
  return look;
}

/*
 * Turns a grid of coloured cells into one string of terminal bytes. cell_picture_bytes walks the
 * rows, asks cursor_bytes for a move at each row and colour_bytes for a change where the colours
 * differ, and appends the glyphs. Colours are reduced to a palette index or a packed 24-bit
 * number, then expanded through the terminal's own format strings. A missing format string yields
 * no bytes instead of an error.
 */
#include "termpic/terminal_controls.h"

// Only the parameter expansion of the terminfo library; its macros are kept out.
#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace {

// The 16 colours of the ANSI set as terminals commonly show them.
constexpr std::array<Rgb, 16> ansi_colours{{
    {0, 0, 0},
    {205, 0, 0},
    {0, 205, 0},
    {205, 205, 0},
    {0, 0, 238},
    {205, 0, 205},
    {0, 205, 205},
    {229, 229, 229},
    {127, 127, 127},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {92, 92, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// Squared distance is enough for comparing; its largest value, 3 x 255 x 255 = 195075, fits an
// int.
int distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// count must not exceed the 16 table entries. On a tie the lower index stays.
int nearest_ansi(Rgb colour, int count) {
  int best = 0;
  for (int k = 1; k < count; ++k)
    if (distance(colour, ansi_colours[static_cast<std::size_t>(k)]) <
        distance(colour, ansi_colours[static_cast<std::size_t>(best)]))
      best = k;
  return best;
}

// The 6 x 6 x 6 cube of the 256-colour palette, and its grey ramp.
int nearest_256(Rgb colour) {
  constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
  const auto level = [&](int v) {
    int best = 0;
    for (int k = 1; k < 6; ++k)
      if (std::abs(v - levels[k]) < std::abs(v - levels[best])) best = k;
    return best;
  };
  const int r = level(colour.r), g = level(colour.g), b = level(colour.b);
  const Rgb cube{static_cast<std::uint8_t>(levels[r]), static_cast<std::uint8_t>(levels[g]),
                 static_cast<std::uint8_t>(levels[b])};
  // The clamp keeps the step within 0 to 23, so the index stays within 232 to 255. Grey 128 gives
  // 120 / 10 = 12, value 128 and index 244.
  const int grey_step = std::clamp((colour.r + colour.g + colour.b) / 3 - 8, 0, 230) / 10;
  const auto grey_value = static_cast<std::uint8_t>(8 + 10 * grey_step);
  const Rgb grey{grey_value, grey_value, grey_value};
  // The cube wins ties. Pure red is exact in the cube: 16 + 36 x 5 = 196.
  if (distance(colour, grey) < distance(colour, cube)) return 232 + grey_step;
  return 16 + 36 * r + 6 * g + b;
}

// tiparm returns a buffer that its next call may reuse, so the result is copied into a string at
// once; colour_bytes can then join two results.
std::string with_number(const std::string& format, long value) {
  if (format.empty()) return {};
  const char* out = tiparm(format.c_str(), value);
  return out ? out : "";
}

}  // namespace

TerminalControls plain_controls() {
  TerminalControls controls;
  // %i makes the parameters count from 1, so row 0, column 0 becomes ESC[1;1H. Ink and paper stay
  // empty, so a picture written with these controls has no colours.
  controls.cursor_move = "\x1b[%i%p1%d;%p2%dH";
  controls.plain = "\x1b[0m";
  return controls;
}

std::string cursor_bytes(const TerminalControls& controls, int row, int column) {
  if (controls.cursor_move.empty()) return {};
  const char* out = tiparm(controls.cursor_move.c_str(), row, column);
  return out ? out : "";
}

std::string colour_bytes(const TerminalControls& controls, ColourDepth depth, Rgb ink, Rgb paper) {
  // Packed as red, green, blue from the high byte down: {255, 128, 0} becomes 0xff8000.
  const auto rgb = [](Rgb c) { return (static_cast<long>(c.r) << 16) | (c.g << 8) | c.b; };
  switch (depth) {
    case ColourDepth::none:
      return {};
    case ColourDepth::direct:
      if (controls.rgb) return with_number(controls.ink, rgb(ink)) + with_number(controls.paper, rgb(paper));
      [[fallthrough]];  // the description's strings only reach the palette
    case ColourDepth::palette256:
      return with_number(controls.ink, nearest_256(ink)) + with_number(controls.paper, nearest_256(paper));
    case ColourDepth::sixteen:
      return with_number(controls.ink, nearest_ansi(ink, 16)) + with_number(controls.paper, nearest_ansi(paper, 16));
    // Only the first eight table entries are compared, so a bright colour maps to a normal one.
    case ColourDepth::eight:
      return with_number(controls.ink, nearest_ansi(ink, 8)) + with_number(controls.paper, nearest_ansi(paper, 8));
  }
  return {};
}

std::string cell_picture_bytes(const CellPicture& picture, const CanvasPlace& place, const TerminalControls& controls,
                               ColourDepth depth) {
  std::string bytes;
  for (int row = 0; row < picture.rows; ++row) {
    bytes += cursor_bytes(controls, place.top + row, place.left);
    // Each row states its colours afresh. Without this flag, a first cell equal to the initial ink
    // and paper would get no colour bytes and take whatever was set before.
    bool first = true;
    Rgb ink, paper;
    for (int column = 0; column < picture.columns; ++column) {
      // Cells are stored row by row, and the grid must hold rows x columns of them.
      const Cell& cell = picture.cells[static_cast<std::size_t>(row) * picture.columns + column];
      if (first || !(cell.ink == ink) || !(cell.paper == paper)) {
        bytes += colour_bytes(controls, depth, cell.ink, cell.paper);
        ink = cell.ink;
        paper = cell.paper;
        first = false;
      }
      bytes += cell.glyph;
    }
  }
  // Keeps the last cell's colours from running into the text that follows.
  bytes += controls.plain;
  return bytes;
}

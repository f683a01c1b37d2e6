#pragma once

// A picture shown in this terminal, in three stages: choose how (a picture
// protocol, Braille dots or line drawing, and the colours), draw it that way,
// and assemble the bytes that put it in its place.

#include "termpic/cell_drawing.h"
#include "termpic/picture_choice.h"
#include "termpic/picture_place.h"
#include "termpic/terminal_controls.h"
#include "termpic/vector_scene.h"

#include <cstdint>
#include <span>
#include <string>

struct PictureSetup {
  PictureMethod method = PictureMethod::symbols;
  ColourDepth depth = ColourDepth::none;
  TerminalControls controls;
  int columns = 80;  // the terminal's cells
  int rows = 25;
  int cell_width = 0;  // pixels of a cell, 0 when unknown
  int cell_height = 0;
  bool forced = false;                           // SKYVANE_PICTURE named the method
  PictureMethod cells = PictureMethod::symbols;  // in place of a protocol that cannot be drawn
};

// What there is to show: the pixels for a picture protocol, the scene for cells.
struct PictureSource {
  std::span<const std::uint8_t> rgba;  // width x height pixels of 4 bytes
  int width = 0;
  int height = 0;
  const VectorScene* scene = nullptr;
  double aspect = 4.0 / 3.0;  // width over height, as the picture is meant to be seen
};

struct TerminalPicture {
  std::string bytes;        // everything to write, cursor moves included
  std::string erase;        // what takes a protocol picture off the screen again
  CanvasPlace place;        // cells the picture takes
  const char* method = "";  // "kitty", "iterm", "sixel", "symbols" or "text"
  // Why the protocol SKYVANE_PICTURE asked for was not drawn, for one line on
  // standard error once the terminal is given back; "" when nothing was
  // forced or it was drawn.
  std::string notice;
};

// The facts the environment gives (TERM, TERM_PROGRAM, COLORTERM, NO_COLOR,
// SKYVANE_PICTURE, TMUX/STY, the locale's character set) beside the
// description's colours.
TerminalFacts environment_facts(char** envp, const TerminalControls& controls);

// Choose: the method and colour depth for the facts, in a terminal of this size.
PictureSetup choose_picture(const TerminalFacts& facts, const TerminalControls& controls, int columns, int rows,
                            int cell_width, int cell_height);

// True when asking the terminal could change the choice: nothing forced, no
// protocol known by the environment already. The kitty query is not sent to
// the Linux console, which would print it.
bool worth_asking(const TerminalFacts& facts);
bool may_ask_kitty(const TerminalFacts& facts);

// Draw and assemble.
TerminalPicture render_terminal_picture(const PictureSetup& setup, const PictureSource& source);

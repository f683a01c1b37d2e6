#pragma once

// The control strings a picture is written with, from the terminal's
// description (terminfo), and the bytes made from them: cursor moves and ink
// and paper colours at the terminal's colour depth.

#include "termpic/cell_drawing.h"
#include "termpic/picture_choice.h"
#include "termpic/picture_place.h"

#include <string>

struct TerminalControls {
  bool described = false;      // a description was found; otherwise plain ANSI strings
  int colours = 0;             // its colors: 0 when not described, -1 when it names none
  bool rgb = false;            // RGB: setaf and setab take 24-bit colours
  bool tc = false;             // Tc: the terminal takes 24-bit colours beside its palette
  std::string cursor_move;     // cup, with row and column from 0
  std::string plain;           // sgr0
  std::string ink;             // setaf
  std::string paper;           // setab
  std::string ask_attributes;  // u9, the primary device attributes request
};

// The description of the terminal on `fd` as TERM names it, read once.
TerminalControls read_terminal_controls(int fd);

// For a terminal known by its environment alone: ANSI cursor moves and reset.
TerminalControls plain_controls();

std::string cursor_bytes(const TerminalControls& controls, int row, int column);

// The ink and paper colours as the depth allows: the nearest of the palette,
// or 24-bit where setaf takes it; nothing at depth none.
std::string colour_bytes(const TerminalControls& controls, ColourDepth depth, Rgb ink, Rgb paper);

// The cells placed at `place`: each row a cursor move, colours where they
// change, the glyphs; the attributes reset at the end.
std::string cell_picture_bytes(const CellPicture& picture, const CanvasPlace& place, const TerminalControls& controls,
                               ColourDepth depth);

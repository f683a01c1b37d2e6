#pragma once

// The picture turned into what this terminal can show: a picture protocol
// where it has one (kitty, iTerm2, sixels), otherwise character symbols in
// colour, filling the terminal at the picture's screen proportions.

#include "northdev/label_overlay.h"
#include "northdev/viewer_checks.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TerminalPicture {
  std::string bytes;              // everything to write, cursor moves included
  std::string erase;              // what takes a protocol picture off the screen again
  CanvasPlace place;              // cells the picture takes
  const char* method = "";        // "kitty", "iterm2", "sixels" or "symbols"
  std::vector<LabelCell> labels;  // the text cells written over symbols
};

// True when the terminal named by the environment is known to take colour
// sequences (used only when no terminal description can be found).
bool environment_knows_colours(char** envp);

// rgba: 640 x 350 pixels of 4 bytes. Cell pixel sizes of 0 mean unknown.
// In symbols the labels are written as text cells over the picture (see
// label_overlay.h); a picture protocol shows them in its pixels as they are.
TerminalPicture render_terminal_picture(std::span<const std::uint8_t> rgba, std::span<const MapLabel> labels,
                                        char** envp, int columns, int rows, int cell_width, int cell_height);

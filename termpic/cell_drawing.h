#pragma once

// A vector scene drawn into character cells at the cells' own resolution:
// Braille dots, 2 x 4 to a cell, or the light and heavy line-drawing
// characters of the console fonts, one a cell, each joining its neighbours.
// Every path becomes a connected chain of dots (or of joined cells).

#include "termpic/vector_scene.h"

#include <string>
#include <vector>

enum class CellStyle { braille, lines };

struct Cell {
  std::string glyph;  // UTF-8 of one cell
  Rgb ink;
  Rgb paper;
};

struct CellPicture {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;  // row after row
};

CellPicture draw_cells(const VectorScene& scene, int columns, int rows, CellStyle style);

// The UTF-8 of the Braille cell with these dots set: bit k as Unicode numbers
// them (dots 1-3 down the left, 4-6 down the right, then 7 and 8 below).
std::string braille_glyph(unsigned dots);

#pragma once

// The texts of a picture as real text cells: character cells cannot draw
// letters a few pixels high, so each text is written into the cells at its
// place instead.

#include "termpic/picture_place.h"
#include "termpic/pixel_box.h"

#include <span>
#include <string>
#include <vector>

// One text of a picture and the box it stands in: pixels of the picture's
// frame, x to the right, y down, inclusive.
struct PictureLabel {
  std::string text;
  PixelBox box;
};

// Where a label's text goes: 0-based terminal cell of its first character.
struct LabelCell {
  int row = 0;
  int column = 0;
  std::string text;
};

// The cell of each label in a picture of frame_width x frame_height pixels
// that fills `place`: on the row of its box's centre, centred across, inside
// the picture. A label that would touch one placed before it (texts side by
// side would read as one) moves to the nearest free spot, a row up or down
// first; with none free it keeps its own. A text wider than the picture is
// cut to its width.
std::vector<LabelCell> place_labels(const CanvasPlace& place, std::span<const PictureLabel> labels, int frame_width,
                                    int frame_height);

#pragma once

// The texts of a map as real text cells over its character-symbol picture:
// symbols cannot draw letters a few pixels high, so each label's box is wiped
// from the pixels before they become symbols and its text is written into the
// cells at its place.

#include "northdev/map_label.h"
#include "northdev/viewer_checks.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Where a label's text goes: 0-based terminal cell of its first character.
struct LabelCell {
  int row = 0;
  int column = 0;
  std::string text;
};

// Paints every label's box (one pixel round it as well) in the paper colour,
// white. rgba: 640 x 350 pixels of 4 bytes.
void wipe_label_boxes(std::span<std::uint8_t> rgba, std::span<const MapLabel> labels);

// The cell of each label in a picture that fills `place`: on the row of its
// box's centre, centred across, inside the picture. A label that would touch
// one placed before it (texts side by side would read as one) moves to the
// nearest free spot, a row up or down first; with none free it keeps its own.
// A text wider than the picture is cut to its width.
std::vector<LabelCell> place_labels(const CanvasPlace& place, std::span<const MapLabel> labels);

// The bytes that write the placed labels: each a cursor move and its text in
// `colours` (an SGR sequence for ink on paper), then the attributes reset.
std::string label_cell_bytes(std::span<const LabelCell> cells, const std::string& colours);

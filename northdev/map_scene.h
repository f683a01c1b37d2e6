#pragma once

// The deviation map as a vector scene, for drawing it at the resolution of
// the character cells (termpic/cell_drawing.h): the state outlines, the lines
// of equal deviation, the arrows and the dealer's frame as lines in black on
// the white paper, and every text as a label, the frame's two lines too.

#include "northdev/year_map.h"
#include "termpic/vector_scene.h"

// The stored map of October 1990, from the lines baked with it.
VectorScene stored_map_scene();

// The map of a date, its lines as drawn.
VectorScene year_map_scene(const YearMap& map);

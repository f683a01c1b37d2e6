#pragma once

// The lines of the stored 1990 map as lines, for drawing it at the
// resolution of character cells: the state outlines and the lines of equal
// deviation to their labels, made by the map generator with the stored
// picture and committed with it.

#include "northdev/baked_lines_format.h"

#include <cstdint>
#include <span>

std::span<const std::int16_t> baked_line_points();
std::span<const BakedPath> baked_outline_paths();  // the states, each shared border once
std::span<const BakedPath> baked_stored_lines();   // the 1990 lines of equal deviation with their strokes

#pragma once

// A picture of pixels in one of the picture protocols, through libchafa.

#include "termpic/picture_choice.h"

#include <cstdint>
#include <span>
#include <string>

// rgba: width x height pixels of 4 bytes, shown over columns x rows cells of
// cell_width x cell_height pixels. The bytes start where the cursor is and
// may end with a bare line feed. Empty when the method is no protocol.
std::string protocol_picture_bytes(PictureMethod method, std::span<const std::uint8_t> rgba, int width, int height,
                                   int columns, int rows, int cell_width, int cell_height);

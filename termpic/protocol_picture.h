#pragma once

// A picture of pixels in one of the picture protocols, through libchafa,
// which is loaded on the first such picture: only terminals with a picture
// protocol need it installed.

#include "termpic/picture_choice.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// rgba: width x height pixels of 4 bytes, shown over columns x rows cells of
// cell_width x cell_height pixels. The bytes start where the cursor is and
// may end with a bare line feed. Empty when the method is no protocol;
// nullopt when the library cannot be loaded.
std::optional<std::string> protocol_picture_bytes(PictureMethod method, std::span<const std::uint8_t> rgba, int width,
                                                  int height, int columns, int rows, int cell_width, int cell_height);

// What a user is told when the library cannot be loaded.
inline constexpr const char protocol_library_missing[] = "the picture library libchafa.so.0 is not installed";

// The library's file name, for tests that stand for a system without it
// (nullptr restores the installed one).
void set_protocol_library_name(const char* name);

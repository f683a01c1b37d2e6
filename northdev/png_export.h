#pragma once

// The map as a PNG file for terminals that cannot show it: 640 x 480 grey
// pixels, the 350 rows stretched to the 4:3 screen they were drawn for.

#include <cstdint>
#include <span>
#include <string>

inline constexpr int png_width = 640;
inline constexpr int png_height = 480;

// rgba: 640 x 350 pixels of 4 bytes. Returns an empty text on success, else
// what went wrong.
std::string write_map_png(const std::string& path, std::span<const std::uint8_t> rgba);

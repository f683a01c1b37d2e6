#pragma once

// Pixels written as a PNG file.

#include <cstdint>
#include <span>
#include <string>

// rgba: width x height pixels of 4 bytes. Empty on success, else what went wrong.
std::string write_png_file(const std::string& path, std::span<const std::uint8_t> rgba, int width, int height);

#pragma once

#include <png.h>

// The PNG library's calls, looked up when the first picture is written to a
// file: the programs that never write one never map it, nor zlib under it.
struct PngLibrary {
  decltype(&png_image_write_to_file) image_write_to_file;
  decltype(&png_image_write_to_memory) image_write_to_memory;
  decltype(&png_image_free) image_free;
};

// The library, loaded on the first call and kept; nullptr when it is not
// installed (or lacks a call we use).
const PngLibrary* png_library();

// Why no picture can be written without it, for the file's message.
inline constexpr const char png_library_missing[] = "the PNG library libpng16.so.16 is not installed";

// Tests load a library of another name (one that does not exist: the missing
// library); nullptr is the installed one again.
void set_png_library_name(const char* name);

#pragma once

// The parts of the deviation map that do not change with the date, made by
// the map generator (tools/mapgen) from the state outlines and the font and
// committed as tables, so that neither the build nor a run needs either.

#include <cstdint>
#include <span>

// One letter of the regular font, drawn baked_glyph_height pixels high.
struct BakedGlyph {
  char character;
  int left;     // pixels from the pen to the image's first column
  int top;      // pixels from the baseline up to the image's first row
  int advance;  // pixels the pen moves on after the letter
  int width;    // of the image
  int rows;
  std::uint32_t first_run;  // its coverage: (count, value) byte pairs in baked_glyph_runs
  std::uint32_t run_bytes;
};

// A pen move (pixels) between two letters beyond their advances.
struct BakedKerning {
  char first;
  char second;
  int x;
};

extern const int baked_glyph_height;  // pixels the font was set at
std::span<const BakedGlyph> baked_glyphs();
std::span<const BakedKerning> baked_kerning();
std::span<const std::uint8_t> baked_glyph_runs();

// 640 x 350 planes packed like the stored picture's, a set bit for each pixel:
std::span<const std::uint8_t> baked_outline_plane();    // the state outlines
std::span<const std::uint8_t> baked_cleared_plane();    // what the title, captions and frame clear under them
std::span<const std::uint8_t> baked_lettering_plane();  // the title, the captions and the frame with its lines

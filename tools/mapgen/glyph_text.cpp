/*
 * Draws letters with FreeType in two forms. render_text sets a whole string on one oversized
 * canvas, kerning included, and crops it to its ink; render_glyphs keeps each letter apart with
 * its metrics and lists the kerning, so that a string can be composed later. Both open the font
 * through FontLibrary, which also cleans up on their early returns.
 */
#include "tools/mapgen/glyph_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

// Owns both handles; a null one means its step was not reached. The face has to go first, because
// closing the library also frees the faces still open in it.
struct FontLibrary {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FontLibrary() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

}  // namespace

std::optional<TextImage> render_text(const std::string& font_path, std::string_view text, int pixel_height) {
  FontLibrary font;
  if (FT_Init_FreeType(&font.library) != 0) return std::nullopt;
  if (FT_New_Face(font.library, font_path.c_str(), 0, &font.face) != 0) return std::nullopt;
  if (FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(pixel_height)) != 0) return std::nullopt;

  // A canvas wide enough for any advance, with room above and below the baseline.
  const int baseline = 2 * pixel_height;
  const int canvas_height = 3 * pixel_height;
  const int canvas_width = static_cast<int>(text.size() + 2) * 2 * pixel_height;
  std::vector<unsigned char> canvas(static_cast<std::size_t>(canvas_width * canvas_height), 0);
  int pen = pixel_height;
  FT_UInt previous = 0;
  // Each byte is looked up as a character code of its own. Unsigned, so that a byte above 127 does
  // not turn negative on its way to FT_Get_Char_Index.
  for (unsigned char c : text) {
    const FT_UInt index = FT_Get_Char_Index(font.face, c);
    // Index 0 is the font's missing glyph, and also stands for "no letter yet" before the first
    // one.
    if (previous != 0 && index != 0) {
      FT_Vector kerning{};
      if (FT_Get_Kerning(font.face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) {
        // FreeType gives kerning and advances in 64ths of a pixel; the shift leaves whole pixels,
        // 128 becoming 2.
        pen += static_cast<int>(kerning.x >> 6);
      }
    }
    previous = index;
    if (FT_Load_Glyph(font.face, index, FT_LOAD_RENDER) != 0) return std::nullopt;
    // The face has a single slot, overwritten by the next FT_Load_Glyph, so the bitmap must be
    // copied out before the loop goes on.
    const FT_GlyphSlot slot = font.face->glyph;
    const FT_Bitmap& glyph = slot->bitmap;
    for (unsigned row = 0; row < glyph.rows; ++row) {
      for (unsigned col = 0; col < glyph.width; ++col) {
        const int x = pen + slot->bitmap_left + static_cast<int>(col);
        // bitmap_top counts upwards from the baseline: with the baseline at 40 and a top of 15,
        // the first row lands on y = 25.
        const int y = baseline - slot->bitmap_top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= canvas_width || y >= canvas_height) continue;
        auto& cell = canvas[static_cast<std::size_t>(y * canvas_width + x)];
        // The boxes of neighbouring letters can overlap; taking the larger value keeps the blank
        // part of one from erasing the ink of the other.
        cell = std::max(cell, glyph.buffer[row * static_cast<unsigned>(glyph.pitch) + col]);
      }
    }
    pen += static_cast<int>(slot->advance.x >> 6);
  }

  // The bounds start inside out, so the first inked pixel sets all four. right stays -1 when there
  // is none, as for a string of spaces.
  int left = canvas_width;
  int right = -1;
  int top = canvas_height;
  int bottom = -1;
  for (int y = 0; y < canvas_height; ++y) {
    for (int x = 0; x < canvas_width; ++x) {
      if (canvas[static_cast<std::size_t>(y * canvas_width + x)] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  // Both bounds are inclusive, hence the + 1: columns 5 to 9 make a width of 5.
  TextImage image{right - left + 1, bottom - top + 1, {}};
  image.coverage.resize(static_cast<std::size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      image.coverage[static_cast<std::size_t>(y * image.width + x)] =
          canvas[static_cast<std::size_t>((top + y) * canvas_width + left + x)];
    }
  }
  return image;
}

bool render_glyphs(const std::string& font_path, std::string_view characters, int pixel_height,
                   std::vector<GlyphImage>& glyphs, std::vector<GlyphKerning>& kerning) {
  FontLibrary font;
  if (FT_Init_FreeType(&font.library) != 0) return false;
  if (FT_New_Face(font.library, font_path.c_str(), 0, &font.face) != 0) return false;
  if (FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(pixel_height)) != 0) return false;
  // Earlier contents survive if the font fails to open, but a letter that fails to load below
  // leaves the ones before it in glyphs.
  glyphs.clear();
  kerning.clear();
  for (char c : characters) {
    const FT_UInt index = FT_Get_Char_Index(font.face, static_cast<unsigned char>(c));
    if (FT_Load_Glyph(font.face, index, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = font.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphImage glyph;
    glyph.character = c;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.image.width = static_cast<int>(bitmap.width);
    glyph.image.height = static_cast<int>(bitmap.rows);
    // Copies only width bytes of each row, so coverage has no padding even where pitch is wider. A
    // glyph without a bitmap adds no bytes but is still stored, for its advance.
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      for (unsigned col = 0; col < bitmap.width; ++col) {
        glyph.image.coverage.push_back(bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col]);
      }
    }
    glyphs.push_back(std::move(glyph));
  }
  // Kerning depends on the order, so "AV" and "VA" are asked for separately, and a letter is also
  // paired with itself. Pairs that come to 0 whole pixels are left out.
  for (char a : characters) {
    for (char b : characters) {
      const FT_UInt ia = FT_Get_Char_Index(font.face, static_cast<unsigned char>(a));
      const FT_UInt ib = FT_Get_Char_Index(font.face, static_cast<unsigned char>(b));
      FT_Vector pair{};
      if (ia == 0 || ib == 0 || FT_Get_Kerning(font.face, ia, ib, FT_KERNING_DEFAULT, &pair) != 0) continue;
      if ((pair.x >> 6) != 0) kerning.push_back({a, b, static_cast<int>(pair.x >> 6)});
    }
  }
  return true;
}

#include "tools/mapgen/glyph_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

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
  for (unsigned char c : text) {
    const FT_UInt index = FT_Get_Char_Index(font.face, c);
    if (previous != 0 && index != 0) {
      FT_Vector kerning{};
      if (FT_Get_Kerning(font.face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) {
        pen += static_cast<int>(kerning.x >> 6);
      }
    }
    previous = index;
    if (FT_Load_Glyph(font.face, index, FT_LOAD_RENDER) != 0) return std::nullopt;
    const FT_GlyphSlot slot = font.face->glyph;
    const FT_Bitmap& glyph = slot->bitmap;
    for (unsigned row = 0; row < glyph.rows; ++row) {
      for (unsigned col = 0; col < glyph.width; ++col) {
        const int x = pen + slot->bitmap_left + static_cast<int>(col);
        const int y = baseline - slot->bitmap_top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= canvas_width || y >= canvas_height) continue;
        auto& cell = canvas[static_cast<std::size_t>(y * canvas_width + x)];
        cell = std::max(cell, glyph.buffer[row * static_cast<unsigned>(glyph.pitch) + col]);
      }
    }
    pen += static_cast<int>(slot->advance.x >> 6);
  }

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

void place_text(InkBitmap& bitmap, const TextImage& text, int x0, int y0, int x1, int y1, double threshold) {
  const double sx = static_cast<double>(text.width) / (x1 - x0 + 1);
  const double sy = static_cast<double>(text.height) / (y1 - y0 + 1);
  for (int ty = y0; ty <= y1; ++ty) {
    for (int tx = x0; tx <= x1; ++tx) {
      // The source area under target pixel (tx, ty), averaged.
      const int ax = static_cast<int>(std::floor((tx - x0) * sx));
      const int bx = std::max(ax + 1, static_cast<int>(std::ceil((tx - x0 + 1) * sx)));
      const int ay = static_cast<int>(std::floor((ty - y0) * sy));
      const int by = std::max(ay + 1, static_cast<int>(std::ceil((ty - y0 + 1) * sy)));
      long sum = 0;
      long count = 0;
      for (int y = ay; y < by && y < text.height; ++y) {
        for (int x = ax; x < bx && x < text.width; ++x) {
          sum += text.coverage[static_cast<std::size_t>(y * text.width + x)];
          ++count;
        }
      }
      if (count > 0 && sum >= threshold * 255.0 * count) set_ink(bitmap, tx, ty, true);
    }
  }
}

std::pair<int, int> place_text_centred(InkBitmap& bitmap, const TextImage& text, double centre_x, int y0, int y1,
                                       double x_scale, double threshold) {
  const double height = y1 - y0 + 1;
  const int width = std::max(1, static_cast<int>(std::lround(text.width * height / text.height * x_scale)));
  const int x0 = static_cast<int>(std::lround(centre_x - (width - 1) / 2.0));
  place_text(bitmap, text, x0, y0, x0 + width - 1, y1, threshold);
  return {x0, x0 + width - 1};
}

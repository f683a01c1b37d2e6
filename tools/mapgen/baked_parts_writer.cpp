#include "tools/mapgen/baked_parts_writer.h"

#include "northdev/plane_codec.h"

#include "northdev/baked_lines_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// (count, value) pairs, count 1..255.
std::vector<std::uint8_t> run_lengths(const std::vector<unsigned char>& bytes) {
  std::vector<std::uint8_t> runs;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t j = i;
    while (j < bytes.size() && bytes[j] == bytes[i] && j - i < 255) ++j;
    runs.push_back(static_cast<std::uint8_t>(j - i));
    runs.push_back(bytes[i]);
    i = j;
  }
  return runs;
}

void append_array(std::string& out, const char* name, const std::vector<std::uint8_t>& bytes) {
  out += "const std::uint8_t " + std::string(name) + "[" + std::to_string(bytes.size()) + "] = {\n";
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    line += std::to_string(bytes[i]) + ",";
    if (line.size() >= 110 || i + 1 == bytes.size()) {
      out += line + "\n";
      line.clear();
    }
  }
  out += "};\n";
}

std::string character_literal(char c) {
  if (c == '\'' || c == '\\') return std::string("'\\") + c + "'";
  return std::string("'") + c + "'";
}

}  // namespace

std::string baked_parts_source(const BakedParts& parts) {
  std::string out =
      "// Made by tools/mapgen/generate.sh from the state outlines and DejaVu Sans; do not edit.\n"
      "// clang-format off\n"
      "#include \"northdev/baked_map_parts.h\"\n\n"
      "namespace {\n\n";
  std::vector<std::uint8_t> runs;
  std::string glyph_rows;
  for (const GlyphImage& glyph : parts.glyphs) {
    const auto own = run_lengths(glyph.image.coverage);
    char row[200];
    std::snprintf(row, sizeof row, "    {%s, %d, %d, %d, %d, %d, %zu, %zu},\n",
                  character_literal(glyph.character).c_str(), glyph.left, glyph.top, glyph.advance, glyph.image.width,
                  glyph.image.height, runs.size(), own.size());
    glyph_rows += row;
    runs.insert(runs.end(), own.begin(), own.end());
  }
  append_array(out, "glyph_runs", runs);
  out += "\nconst BakedGlyph glyphs[] = {\n" + glyph_rows + "};\n\n";
  out += "const BakedKerning kerning[] = {\n";
  for (const GlyphKerning& pair : parts.kerning) {
    out += "    {" + character_literal(pair.first) + ", " + character_literal(pair.second) + ", " +
           std::to_string(pair.x) + "},\n";
  }
  if (parts.kerning.empty()) out += "    {0, 0, 0},\n";
  out += "};\n\n";
  append_array(out, "outline_plane", compress_plane(bitmap_to_ink_plane(parts.outline)));
  append_array(out, "cleared_plane", compress_plane(bitmap_to_ink_plane(parts.cleared)));
  append_array(out, "lettering_plane", compress_plane(bitmap_to_ink_plane(parts.lettering)));
  out += "\n}  // namespace\n\n";
  out += "const int baked_glyph_height = " + std::to_string(parts.glyph_height) + ";\n";
  out += "std::span<const BakedGlyph> baked_glyphs() { return glyphs; }\n";
  out += std::string("std::span<const BakedKerning> baked_kerning() { return ") +
         (parts.kerning.empty() ? "{kerning, 0}" : "kerning") + "; }\n";
  out += "std::span<const std::uint8_t> baked_glyph_runs() { return glyph_runs; }\n";
  out += "std::span<const std::uint8_t> baked_outline_plane() { return outline_plane; }\n";
  out += "std::span<const std::uint8_t> baked_cleared_plane() { return cleared_plane; }\n";
  out += "std::span<const std::uint8_t> baked_lettering_plane() { return lettering_plane; }\n";
  return out;
}

std::string baked_lines_source(const BakedLines& lines) {
  std::string points;
  std::string line;
  std::size_t count = 0;
  const auto add_number = [&](long value) {
    line += std::to_string(value) + ",";
    if (line.size() >= 110) {
      points += line + "\n";
      line.clear();
    }
  };
  const auto table = [&](const std::vector<BakedLine>& set) {
    std::string rows;
    for (const BakedLine& path : set) {
      rows += "    {" + std::to_string(count) + ", " + std::to_string(path.points.size()) + ", " +
              (path.thick ? "true" : "false") + "},\n";
      for (const PixelPoint& p : path.points) {
        add_number(std::lround(p.x * baked_point_scale));
        add_number(std::lround(p.y * baked_point_scale));
      }
      count += path.points.size();
    }
    return rows;
  };
  const std::string outline_rows = table(lines.outlines);
  const std::string stored_rows = table(lines.stored);
  if (!line.empty()) points += line + "\n";
  std::string out =
      "// Made by tools/mapgen/generate.sh from the state outlines and the field model; do not edit.\n"
      "// clang-format off\n"
      "#include \"northdev/baked_map_lines.h\"\n\n"
      "namespace {\n\n";
  out += "const std::int16_t points[" + std::to_string(count * 2) + "] = {\n" + points + "};\n\n";
  out += "const BakedPath outline_paths[] = {\n" + outline_rows + "};\n\n";
  out += "const BakedPath stored_lines[] = {\n" + stored_rows + "};\n\n";
  out += "}  // namespace\n\n";
  out += "std::span<const std::int16_t> baked_line_points() { return points; }\n";
  out += "std::span<const BakedPath> baked_outline_paths() { return outline_paths; }\n";
  out += "std::span<const BakedPath> baked_stored_lines() { return stored_lines; }\n";
  return out;
}

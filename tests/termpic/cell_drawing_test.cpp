// A vector scene drawn into cells, checked against a raster of the same
// lines worked out here at the cells' resolution: the Braille glyphs are read
// back into dots, and the line-drawing glyphs into arms.
#include "termpic/cell_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int columns = 40;
constexpr int rows = 12;
constexpr int width = 400;  // the frame: 10 pixels a cell across, 20 down
constexpr int height = 240;
// Five frame pixels go to a dot each way: 400 / 80 across and 240 / 48 down.
constexpr int dots_across = columns * 2;
constexpr int dots_down = rows * 4;

// Unicode's Braille dot numbering: bit k is dot k + 1; dots 1-3 and 7 down
// the left column, 4-6 and 8 down the right.
constexpr int dot_column[8] = {0, 0, 0, 1, 1, 1, 0, 1};
constexpr int dot_row[8] = {0, 1, 2, 0, 1, 2, 3, 3};

// Decodes a glyph of one to three UTF-8 bytes, choosing the form by its length. Bytes e2 a0 81
// give 2 << 12 | 0x20 << 6 | 1, which is 0x2801. The glyph must not be empty, because the last
// case reads three bytes.
unsigned code_point(const std::string& glyph) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(glyph[k]); };
  if (glyph.size() == 1) return byte(0);
  if (glyph.size() == 2) return ((byte(0) & 0x1fU) << 6) | (byte(1) & 0x3fU);
  return ((byte(0) & 0x0fU) << 12) | ((byte(1) & 0x3fU) << 6) | (byte(2) & 0x3fU);
}

using Dot = std::pair<int, int>;

std::set<Dot> dots_of(const CellPicture& picture) {
  std::set<Dot> dots;
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns; ++column) {
      const unsigned code = code_point(picture.cells[static_cast<std::size_t>(row * picture.columns + column)].glyph);
      // Blanks, text and marks are no Braille, so they add no dots.
      if (code < 0x2800 || code > 0x28ff) continue;
      for (int bit = 0; bit < 8; ++bit) {
        // The low eight bits are the dots themselves: 0x2841 has bits 0 and 6, the top and bottom
        // dots of the left column.
        if ((code - 0x2800) & (1U << bit)) dots.insert({column * 2 + dot_column[bit], row * 4 + dot_row[bit]});
      }
    }
  }
  return dots;
}

struct Segment {
  double x0, y0, x1, y1;  // grid units
};

// Projects the point on the line and holds t to 0..1, so that beyond an end the distance is to
// that end. A segment of no length takes t = 0, which avoids dividing by zero.
double distance_to(const Segment& s, double x, double y) {
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 == 0 ? 0 : std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / length2, 0.0, 1.0);
  return std::hypot(s.x0 + t * dx - x, s.y0 + t * dy - y);
}

// The lines in the frame's pixels, and the same in the grid's units (a
// pixel's centre is its index).
std::vector<Segment> in_grid(const std::vector<std::vector<ScenePoint>>& lines, int across, int down) {
  std::vector<Segment> segments;
  for (const auto& line : lines) {
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      // The half moves from a pixel's index to its middle: at 80 dots across, x 0 becomes 0.1 and
      // x 399 becomes 79.9.
      segments.push_back({(line[k].x + 0.5) * across / width, (line[k].y + 0.5) * down / height,
                          (line[k + 1].x + 0.5) * across / width, (line[k + 1].y + 0.5) * down / height});
    }
  }
  return segments;
}

double nearest_line(const std::vector<Segment>& segments, double x, double y) {
  // With no segments the result stays at 1e9, farther than the bounds tested here.
  double best = 1e9;
  for (const Segment& s : segments) best = std::min(best, distance_to(s, x, y));
  return best;
}

const std::vector<std::vector<ScenePoint>> known_lines{
    {{0, 0}, {399, 239}},                          // corner to corner
    {{20, 200}, {380, 200}},                       // across
    {{300, 10}, {300, 230}},                       // down
    {{40, 30}, {90, 180}, {160, 40}, {250, 120}},  // a zigzag, steep and shallow
    {{350, 20}, {351, 21}},                        // shorter than a dot
};

VectorScene scene_of(const std::vector<std::vector<ScenePoint>>& lines, bool thick = false) {
  VectorScene scene;
  scene.width = width;
  scene.height = height;
  for (const auto& line : lines) scene.paths.push_back({line, thick, {0, 0, 0}});
  return scene;
}

// Floods from the first dot through the eight neighbours of each, so a diagonal step counts as
// joined. A dot goes on the list only when it is new to seen, which ends the search; the dots are
// one piece if seen has reached them all.
bool connected(const std::set<Dot>& dots) {
  if (dots.empty()) return true;
  std::set<Dot> seen{*dots.begin()};
  std::vector<Dot> todo{*dots.begin()};
  while (!todo.empty()) {
    const Dot d = todo.back();
    todo.pop_back();
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const Dot n{d.first + dx, d.second + dy};
        if (dots.count(n) && seen.insert(n).second) todo.push_back(n);
      }
    }
  }
  return seen.size() == dots.size();
}

TEST(CellDrawing, BrailleDotsLieOnTheLinesAndCoverThem) {
  const CellPicture picture = draw_cells(scene_of(known_lines), columns, rows, CellStyle::braille);
  ASSERT_EQ(picture.cells.size(), static_cast<std::size_t>(columns * rows));
  const std::set<Dot> drawn = dots_of(picture);
  const std::vector<Segment> lines = in_grid(known_lines, dots_across, dots_down);
  for (const Dot& d : drawn) {
    // The half takes the dot's centre, and a whole dot of distance leaves room for rounding to the
    // grid.
    EXPECT_LE(nearest_line(lines, d.first + 0.5, d.second + 0.5), 1.0)
        << "a dot off the lines at " << d.first << "," << d.second;
  }
  // Every dot a line passes through has a dot of the drawing within one dot.
  for (int y = 0; y < dots_down; ++y) {
    for (int x = 0; x < dots_across; ++x) {
      if (nearest_line(lines, x + 0.5, y + 0.5) > 0.5) continue;
      bool near = false;
      for (int dx = -1; dx <= 1 && !near; ++dx)
        for (int dy = -1; dy <= 1 && !near; ++dy) near = drawn.count({x + dx, y + dy}) > 0;
      EXPECT_TRUE(near) << "the line's dot " << x << "," << y << " is missing";
    }
  }
}

TEST(CellDrawing, EveryLineIsOneConnectedPathOfDots) {
  for (const auto& line : known_lines) {
    // Each line is drawn alone, as a crossing with another of known_lines could bridge a gap.
    const std::set<Dot> drawn = dots_of(draw_cells(scene_of({line}), columns, rows, CellStyle::braille));
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(connected(drawn)) << "a line from " << line.front().x << "," << line.front().y << " breaks";
  }
  // The thick line is the thin one and its neighbours, still within a dot and a half.
  const std::vector<std::vector<ScenePoint>> zero{{{40, 30}, {90, 180}, {160, 40}}};
  const std::set<Dot> thin = dots_of(draw_cells(scene_of(zero), columns, rows, CellStyle::braille));
  const std::set<Dot> thick = dots_of(draw_cells(scene_of(zero, true), columns, rows, CellStyle::braille));
  // std::includes needs both ranges sorted, which the sets give.
  EXPECT_TRUE(std::includes(thick.begin(), thick.end(), thin.begin(), thin.end()));
  EXPECT_GT(thick.size(), thin.size() * 3 / 2);
  const std::vector<Segment> lines = in_grid(zero, dots_across, dots_down);
  for (const Dot& d : thick) EXPECT_LE(nearest_line(lines, d.first + 0.5, d.second + 0.5), 1.5);
}

// Line drawing: the arms of each glyph, read back (left, right, up, down).
std::map<unsigned, unsigned> arms_of_glyph() {
  // The bits add up: ┘ joins left (1) and up (4) to 5.
  const std::pair<const char*, unsigned> light[] = {
      {"╴", 1}, {"╶", 2},  {"─", 3},  {"╵", 4},  {"┘", 5},  {"└", 6},  {"┴", 7},  {"╷", 8},
      {"┐", 9}, {"┌", 10}, {"┬", 11}, {"│", 12}, {"┤", 13}, {"├", 14}, {"┼", 15},
  };
  std::map<unsigned, unsigned> arms;
  for (const auto& [glyph, bits] : light) arms[code_point(glyph)] = bits;
  return arms;
}

TEST(CellDrawing, LineDrawingJoinsTheCellsTheLinesPassThroughAndHasNoBraille) {
  const CellPicture picture = draw_cells(scene_of(known_lines), columns, rows, CellStyle::lines);
  const auto arms = arms_of_glyph();
  // Outside the picture there are no arms, so a glyph reaching past the right or bottom edge fails
  // the meeting checks below. A glyph that is not in the table counts as having none either.
  const auto arms_at = [&](int column, int row) -> unsigned {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return 0;
    const unsigned code = code_point(picture.cells[static_cast<std::size_t>(row * columns + column)].glyph);
    EXPECT_FALSE(code >= 0x2800 && code <= 0x28ff) << "Braille at " << column << "," << row;
    const auto found = arms.find(code);
    return found == arms.end() ? 0 : found->second;
  };
  const std::vector<Segment> lines = in_grid(known_lines, columns, rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const unsigned here = arms_at(column, row);
      // Arms meet: a cell reaching right has a neighbour reaching left, and so on.
      if (here & 2) {
        EXPECT_TRUE(arms_at(column + 1, row) & 1) << column << "," << row;
      }
      if (here & 8) {
        EXPECT_TRUE(arms_at(column, row + 1) & 4) << column << "," << row;
      }
      const std::string& glyph = picture.cells[static_cast<std::size_t>(row * columns + column)].glyph;
      const bool inked = glyph != " ";
      const double distance = nearest_line(lines, column + 0.5, row + 0.5);
      // A line may cross a cell at its corner, sqrt(0.5) or about 0.71 from the centre, and half a
      // cell more is allowed, so ink may lie up to about 1.21 away.
      if (inked) {
        EXPECT_LE(distance, std::sqrt(0.5) + 0.5) << "ink off the lines at " << column << "," << row;
      }
      // Between 0.4 and that bound a cell may be inked or blank; nearer to the centre it must show
      // ink.
      if (distance <= 0.4) {
        EXPECT_TRUE(inked) << "a line's cell is blank at " << column << "," << row;
      }
    }
  }
}

TEST(CellDrawing, TextsFramesAndMarksTakeTheirCells) {
  // y 110 falls in row 5 (110.5 / 20 is about 5.5), so the line runs through the label's row and
  // the text has to win there.
  VectorScene scene = scene_of({{{0, 110}, {399, 110}}});
  scene.labels.push_back({"NORTH", {180, 100, 219, 119}});  // centred on row 5, columns 18 to 21
  // Pixel 35, 30 lies in column 3 (35 / 10) and row 1 (30 / 20), the cell read below for its glyph
  // and colour.
  scene.marks.push_back({{35, 30}, "\u25cf", {255, 0, 0}});
  // The box is about six cells wide but its text needs eight; the text's y from 200 to 219 puts it
  // on row 10.
  scene.frames.push_back({{0, 180, 60, 239}, {{"ASK HERE", {0, 200, 60, 219}}}});
  const CellPicture picture = draw_cells(scene, columns, rows, CellStyle::braille);
  const auto glyph = [&](int column, int row) {
    return picture.cells[static_cast<std::size_t>(row * columns + column)].glyph;
  };
  std::string text;
  // Five letters cannot centre exactly on four cells, so the window from 17 to 23 takes either
  // start, 17 or 18.
  for (int column = 17; column < 24; ++column) text += glyph(column, 5);
  EXPECT_NE(text.find("NORTH"), std::string::npos) << text;
  EXPECT_EQ(glyph(3, 1), "\u25cf");
  EXPECT_EQ(picture.cells[static_cast<std::size_t>(1 * columns + 3)].ink, (Rgb{255, 0, 0}));
  std::string framed;
  for (int column = 0; column < 12; ++column) framed += glyph(column, 10);
  EXPECT_NE(framed.find("ASK HERE"), std::string::npos) << "the frame widens to hold its text: " << framed;
}

}  // namespace

/*
 * Turns a vector scene into a grid of character cells, in layers where the later ones cover the
 * earlier: fills colour the paper, then paths, marks, frames and labels set glyph and ink. Paths
 * are first gathered per cell as Braille dot bits or line arms, and become glyphs only when all
 * are in, so crossing lines merge within a cell. Scene coordinates are pixels of the scene's frame
 * and are scaled to dots or cells on the way.
 */
#include "termpic/cell_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int dots_across = 2;  // of one Braille cell
constexpr int dots_down = 4;

// Unicode's bit of each dot of a Braille cell, [row][column].
constexpr unsigned braille_bits[dots_down][dots_across] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Arms of a line-drawing cell.
constexpr unsigned arm_left = 1, arm_right = 2, arm_up = 4, arm_down = 8;

// Light and heavy line-drawing characters by their arms (index: the arm bits);
// a cell with ink and no arm is a lone dot.
constexpr const char* light_lines[16] = {
    "\u00b7", "\u2574", "\u2576", "\u2500", "\u2575", "\u2518", "\u2514", "\u2534",
    "\u2577", "\u2510", "\u250c", "\u252c", "\u2502", "\u2524", "\u251c", "\u253c",
};
constexpr const char* heavy_lines[16] = {
    "\u00b7", "\u2578", "\u257a", "\u2501", "\u2579", "\u251b", "\u2517", "\u253b",
    "\u257b", "\u2513", "\u250f", "\u2533", "\u2503", "\u252b", "\u2523", "\u254b",
};

struct Grid {
  int width = 0;  // dots or cells
  int height = 0;
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Makes no range check, so callers ask inside() first or loop within the bounds.
  std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

// From the frame's pixels to the grid's units; a pixel's centre is its index.
ScenePoint to_grid(const VectorScene& scene, const Grid& grid, ScenePoint p) {
  // With a scene 80 pixels wide and 10 columns, pixel 7 gives 7.5 * 10 / 80 = 0.94, column 0, and
  // pixel 8 gives 1.06, column 1.
  return {(p.x + 0.5) * grid.width / scene.width, (p.y + 0.5) * grid.height / scene.height};
}

// A plain cast would round towards zero and pull -0.3 into column 0; the floor makes it -1, which
// inside() turns away.
int floor_int(double v) { return static_cast<int>(std::floor(v)); }

struct InkedCells {
  std::vector<Rgb> ink;   // per cell, of the last path that inked it
  std::vector<bool> has;  // per cell
};

void ink_cell(InkedCells& cells, std::size_t at, Rgb ink) {
  cells.ink[at] = ink;
  cells.has[at] = true;
}

// Braille: samples along each segment no more than a dot apart, so
// consecutive dots touch (also diagonally) and every dot is the one the line
// passes through at that point.
void draw_dots(const VectorScene& scene, const Grid& dots, int columns, std::vector<unsigned char>& bits,
               InkedCells& cells) {
  const auto set_dot = [&](int x, int y, Rgb ink) {
    // This must come before the divisions: they round towards zero, so a dot at x = -1 would
    // otherwise count as column 0.
    if (!dots.inside(x, y)) return;
    // Dot (5, 6) lies in column 5 / 2 = 2, row 6 / 4 = 1, and there in dot row 2, dot column 1,
    // which is bit 0x20.
    const std::size_t cell = static_cast<std::size_t>(y / dots_down) * columns + x / dots_across;
    bits[cell] = static_cast<unsigned char>(bits[cell] | braille_bits[y % dots_down][x % dots_across]);
    ink_cell(cells, cell, ink);
  };
  for (const ScenePath& path : scene.paths) {
    for (std::size_t k = 0; k < path.points.size(); ++k) {
      const ScenePoint p = to_grid(scene, dots, path.points[k]);
      // A path of a single point has no segment; q is then p itself, and the loop below sets that
      // one dot.
      const ScenePoint q = k + 1 < path.points.size() ? to_grid(scene, dots, path.points[k + 1]) : p;
      if (k + 1 == path.points.size() && k > 0) break;  // the last point was drawn with its segment
      // The longer axis sets the count: a segment 3.7 dots across and 2 down takes 4 steps of
      // 0.925 and 0.5 dots. At least one step is taken, which keeps the division by steps valid
      // when p and q coincide.
      const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)))));
      for (int s = 0; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps;
        const int x = floor_int(p.x + t * (q.x - p.x));
        const int y = floor_int(p.y + t * (q.y - p.y));
        set_dot(x, y, path.ink);
        // Thickness grows to the right and downwards. The extra dots may belong to a neighbouring
        // cell, so they go through set_dot with its own range check.
        if (path.thick) {
          set_dot(x + 1, y, path.ink);
          set_dot(x, y + 1, path.ink);
        }
      }
    }
  }
}

// Line drawing: every cell the segment passes through, in order, each joined
// to the next across their common side.
void draw_lines(const VectorScene& scene, const Grid& grid, std::vector<unsigned char>& arms, std::vector<bool>& heavy,
                InkedCells& cells) {
  // Gives two neighbouring cells matching arms, such as right in the one and left in the other.
  // Each is checked against the grid by itself, so a line leaving the picture keeps its arm
  // towards the edge. Called with the same cell twice it only inks the cell, which then shows as a
  // lone dot unless another join adds an arm.
  const auto join = [&](int ax, int ay, int bx, int by, const ScenePath& path) {
    if (grid.inside(ax, ay)) {
      const std::size_t a = grid.at(ax, ay);
      ink_cell(cells, a, path.ink);
      // One thick path makes the cell heavy for good, whatever thin ones follow, while the ink is
      // that of the last path.
      heavy[a] = heavy[a] || path.thick;
      if (bx > ax) arms[a] |= arm_right;
      if (bx < ax) arms[a] |= arm_left;
      if (by > ay) arms[a] |= arm_down;
      if (by < ay) arms[a] |= arm_up;
    }
    if (grid.inside(bx, by) && (bx != ax || by != ay)) {
      const std::size_t b = grid.at(bx, by);
      ink_cell(cells, b, path.ink);
      heavy[b] = heavy[b] || path.thick;
      if (ax > bx) arms[b] |= arm_right;
      if (ax < bx) arms[b] |= arm_left;
      if (ay > by) arms[b] |= arm_down;
      if (ay < by) arms[b] |= arm_up;
    }
  };
  for (const ScenePath& path : scene.paths) {
    for (std::size_t k = 0; k < path.points.size(); ++k) {
      const ScenePoint p = to_grid(scene, grid, path.points[k]);
      const ScenePoint q = k + 1 < path.points.size() ? to_grid(scene, grid, path.points[k + 1]) : p;
      if (k + 1 == path.points.size() && k > 0) break;
      int x = floor_int(p.x);
      int y = floor_int(p.y);
      const int end_x = floor_int(q.x);
      const int end_y = floor_int(q.y);
      join(x, y, x, y, path);
      const double dx = q.x - p.x;
      const double dy = q.y - p.y;
      const int step_x = dx > 0 ? 1 : -1;
      const int step_y = dy > 0 ? 1 : -1;
      // Positions along the segment run from 0 at p to 1 at q. delta_x is the share needed to
      // cross one whole column, next_x the position where the next column side is met; the rows
      // have the same pair. From (0.5, 0.5) to (2.5, 1.5) they start as 0.5 and 0.25 for x, 1 and
      // 0.5 for y, so the walk visits (0,0), (1,0), (1,1), (2,1). An axis without movement gets
      // infinity and is never chosen ahead of a finite one.
      const double delta_x = dx != 0 ? std::abs(1.0 / dx) : INFINITY;
      const double delta_y = dy != 0 ? std::abs(1.0 / dy) : INFINITY;
      double next_x = dx != 0 ? ((step_x > 0 ? x + 1 : x) - p.x) / dx : INFINITY;
      double next_y = dy != 0 ? ((step_y > 0 ? y + 1 : y) - p.y) / dy : INFINITY;
      // Counting the cell sides to cross bounds the walk without relying on rounded positions. On
      // a tie the row changes first, so a line through a corner takes two steps across sides and
      // never a diagonal one, for which there is no arm.
      for (int left = std::abs(end_x - x) + std::abs(end_y - y); left > 0; --left) {
        int nx = x;
        int ny = y;
        if (next_x < next_y) {
          nx += step_x;
          next_x += delta_x;
        } else {
          ny += step_y;
          next_y += delta_y;
        }
        join(x, y, nx, ny, path);
        x = nx;
        y = ny;
      }
    }
  }
}

// Even-odd rule: a ray from p towards larger x flips the answer at every edge it crosses.
bool inside_outline(const std::vector<ScenePoint>& outline, ScenePoint p) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const ScenePoint a = outline[i];
    const ScenePoint b = outline[j];
    // The first test holds only if the edge's ends lie on different sides of p.y, so b.y - a.y
    // cannot be zero in the division. Taking one end as strictly greater counts a corner shared by
    // two edges consistently.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// The first character of UTF-8 text and its length.
std::size_t character_length(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  // Text cut off within a character yields the bytes that are left, so the length never reaches
  // past the end.
  return std::min(length, text.size() - at);
}

// A pixel outside the scene lands in the nearest edge cell rather than off the grid.
int cell_of(double pixel, int pixels, int cells) { return std::clamp(floor_int(pixel * cells / pixels), 0, cells - 1); }

// The frame's cells: its rows as its box gives them, its columns widened
// round its centre to hold the widest text between its sides.
struct CellBox {
  int first_column, last_column, first_row, last_row;
};
CellBox frame_cells(const SceneFrame& frame, const VectorScene& scene, int columns, int rows) {
  const PixelBox& pixels = frame.box;
  CellBox box{cell_of(pixels.x0 + 0.5, scene.width, columns), cell_of(pixels.x1 + 0.5, scene.width, columns),
              cell_of(pixels.y0 + 0.5, scene.height, rows), cell_of(pixels.y1 + 0.5, scene.height, rows)};
  std::size_t widest = 0;
  for (const PictureLabel& line : frame.lines) widest = std::max(widest, line.text.size());
  // Two columns are added for the sides, and the picture's width is the limit. The text is
  // measured in bytes, one to a column.
  const int wanted = std::min(columns, static_cast<int>(widest) + 2);
  if (box.last_column - box.first_column + 1 < wanted) {
    const int centre = (box.first_column + box.last_column) / 2;
    // A text of 10 in a box over columns 30 to 35 wants 12 columns: the centre is 32, so the box
    // becomes 26 to 37. Near an edge the clamp shifts the box inwards instead of narrowing it.
    box.first_column = std::clamp(centre - wanted / 2, 0, columns - wanted);
    box.last_column = box.first_column + wanted - 1;
  }
  return box;
}

void draw_frame(CellPicture& picture, const SceneFrame& frame, const VectorScene& scene, CellStyle style) {
  const CellBox box = frame_cells(frame, scene, picture.columns, picture.rows);
  const auto cell = [&](int column, int row) -> Cell& {
    return picture.cells[static_cast<std::size_t>(row) * picture.columns + column];
  };
  for (int row = box.first_row; row <= box.last_row; ++row) {
    for (int column = box.first_column; column <= box.last_column; ++column) {
      unsigned arms = 0;
      unsigned dots = 0;  // Braille: the ruling along the cell's outer side
      const bool left = column == box.first_column, right = column == box.last_column;
      const bool top = row == box.first_row, bottom = row == box.last_row;
      if (top || bottom) {
        arms |= (left ? 0U : arm_left) | (right ? 0U : arm_right);
        dots |= top ? 0xc0 : 0x09;  // the bottom dots of the top row, the top dots of the bottom row
      }
      if (left || right) {
        arms |= (top ? 0U : arm_up) | (bottom ? 0U : arm_down);
        dots |= left ? 0xb8 : 0x47;  // the right column of the left side, the left column of the right side
      }
      // A side's dots run the full height of a cell and would stick out past the ruling at a
      // corner. The corner cells are therefore set anew, keeping only the part of the side that
      // leads into the frame.
      if (top && left) dots = 0x80 | 0x20 | 0x40;
      if (top && right) dots = 0x40 | 0x04 | 0x80;
      if (bottom && left) dots = 0x08 | 0x10 | 0x01;
      if (bottom && right) dots = 0x01 | 0x02 | 0x08;
      // Cells within the frame are written too, with no dots or arms, which blanks the paths and
      // marks beneath; their paper stays as the fills left it.
      Cell& here = cell(column, row);
      here.ink = scene.text_ink;
      if (style == CellStyle::braille) {
        here.glyph = braille_glyph(dots);
      } else {
        // Index 0 of the table is the lone dot, so an inner cell needs its own blank.
        here.glyph = arms ? light_lines[arms] : " ";
      }
    }
  }
  for (const PictureLabel& line : frame.lines) {
    const int row = cell_of((line.box.y0 + line.box.y1 + 1) / 2.0, scene.height, picture.rows);
    // A frame one column wide gives -1 here, which the cut below takes as no room for text.
    const int inside = box.last_column - box.first_column - 1;
    const std::string text = line.text.substr(0, static_cast<std::size_t>(std::max(0, inside)));
    // With 10 cells inside and 7 characters, (10 - 7) / 2 = 1 blank stands on the left and 2 on
    // the right.
    const int first = box.first_column + 1 + (inside - static_cast<int>(text.size())) / 2;
    for (std::size_t k = 0; k < text.size(); ++k) {
      Cell& here = cell(first + static_cast<int>(k), row);
      here.glyph = text.substr(k, 1);
      here.ink = scene.text_ink;
    }
  }
}

}  // namespace

std::string braille_glyph(unsigned dots) {
  // The mask keeps the code within the 256 Braille patterns, which all take three bytes in UTF-8:
  // dots 0x47 give U+2847, written e2 a1 87.
  const unsigned code = 0x2800 + (dots & 0xff);
  std::string glyph;
  glyph += static_cast<char>(0xe0 | (code >> 12));
  glyph += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
  glyph += static_cast<char>(0x80 | (code & 0x3f));
  return glyph;
}

CellPicture draw_cells(const VectorScene& scene, int columns, int rows, CellStyle style) {
  CellPicture picture;
  // Without any area the result is an empty picture of 0 x 0 cells, and the divisions by the
  // scene's size are never reached.
  if (columns <= 0 || rows <= 0 || scene.width <= 0 || scene.height <= 0) return picture;
  picture.columns = columns;
  picture.rows = rows;
  const std::size_t count = static_cast<std::size_t>(columns) * rows;
  picture.cells.assign(count, Cell{style == CellStyle::braille ? braille_glyph(0) : " ", scene.text_ink, scene.paper});

  const Grid cell_grid{columns, rows};
  for (const SceneFill& fill : scene.fills) {
    if (fill.outline.size() < 3) continue;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        // The reverse of to_grid, for the middle of a cell: with 80 pixels over 10 columns, column
        // 0 is tested at pixel 3.5. Where fills overlap, the last one gives the paper.
        const ScenePoint centre{(column + 0.5) * scene.width / columns - 0.5, (row + 0.5) * scene.height / rows - 0.5};
        if (inside_outline(fill.outline, centre)) picture.cells[cell_grid.at(column, row)].paper = fill.paper;
      }
    }
  }

  InkedCells inked{std::vector<Rgb>(count), std::vector<bool>(count, false)};
  if (style == CellStyle::braille) {
    std::vector<unsigned char> bits(count, 0);
    draw_dots(scene, Grid{columns * dots_across, rows * dots_down}, columns, bits, inked);
    for (std::size_t k = 0; k < count; ++k) {
      // Cells no path touched keep their blank; in line style, arms of 0 would otherwise draw a
      // dot there.
      if (!inked.has[k]) continue;
      picture.cells[k].glyph = braille_glyph(bits[k]);
      picture.cells[k].ink = inked.ink[k];
    }
  } else {
    std::vector<unsigned char> arms(count, 0);
    std::vector<bool> heavy(count, false);
    draw_lines(scene, cell_grid, arms, heavy, inked);
    for (std::size_t k = 0; k < count; ++k) {
      if (!inked.has[k]) continue;
      picture.cells[k].glyph = (heavy[k] ? heavy_lines : light_lines)[arms[k]];
      picture.cells[k].ink = inked.ink[k];
    }
  }

  for (const SceneMark& mark : scene.marks) {
    const ScenePoint p = to_grid(scene, cell_grid, mark.at);
    const int column = floor_int(p.x);
    const int row = floor_int(p.y);
    if (!cell_grid.inside(column, row) || mark.glyph.empty()) continue;
    Cell& cell = picture.cells[cell_grid.at(column, row)];
    // A cell holds one character, so only the first of a longer glyph is used.
    cell.glyph = mark.glyph.substr(0, character_length(mark.glyph, 0));
    cell.ink = mark.ink;
  }

  for (const SceneFrame& frame : scene.frames) draw_frame(picture, frame, scene, style);

  std::vector<LabelCell> texts;
  if (scene.labels_placed) {
    // Labels already placed carry cells in their boxes, not pixels: y0 is the row and x0 the first
    // column.
    for (const PictureLabel& label : scene.labels) texts.push_back({label.box.y0, label.box.x0, label.text});
  } else {
    texts = place_labels(CanvasPlace{columns, rows, 0, 0}, scene.labels, scene.width, scene.height);
  }
  // A label that would stand in a frame moves out to the frame's nearer side.
  for (LabelCell& text : texts) {
    const int width = static_cast<int>(text.text.size());
    for (const SceneFrame& frame : scene.frames) {
      const CellBox box = frame_cells(frame, scene, columns, rows);
      if (text.row < box.first_row || text.row > box.last_row || text.column > box.last_column ||
          text.column + width - 1 < box.first_column)
        continue;
      // The label's middle decides the side. In a frame over columns 20 to 39, a label of 10 at
      // column 28 has its middle at 33, past 29, and moves to column 40 if the picture has 50
      // columns. Without room there the left side is tried, and without room on either side the
      // label stays and is written over the frame.
      const bool to_right = text.column + width / 2 >= (box.first_column + box.last_column) / 2;
      if (to_right && box.last_column + 1 + width <= columns)
        text.column = box.last_column + 1;
      else if (box.first_column - width >= 0)
        text.column = box.first_column - width;
    }
  }
  for (const LabelCell& text : texts) {
    int column = text.column;
    // The byte position moves by whole characters and the column by one for each. Characters off
    // the grid are skipped but still counted, so a label that starts left of the picture shows its
    // remaining part in the right columns.
    for (std::size_t at = 0; at < text.text.size(); ++column) {
      const std::size_t length = character_length(text.text, at);
      if (cell_grid.inside(column, text.row)) {
        Cell& cell = picture.cells[cell_grid.at(column, text.row)];
        cell.glyph = text.text.substr(at, length);
        cell.ink = scene.text_ink;
      }
      at += length;
    }
  }
  return picture;
}

/*
 * Places labels greedily in the order given: each gets its ideal cell from its box, then the first
 * free spot near it, and is recorded in a list of taken spans that later labels must avoid. Rows
 * and columns stay relative to the picture until the result is stored, when the picture's own
 * offset is added.
 */
#include "termpic/picture_labels.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int farthest_shift = 3;  // columns a crowded label may move along its row
constexpr int row_tries[] = {0, -1, 1};

// The clamp catches a pixel on the far edge: pixel 100 of 100 over 10 cells gives 10, which
// becomes 9.
int cell_of(double pixel, int pixels, int cells) {
  return std::clamp(static_cast<int>(std::floor(pixel * cells / pixels)), 0, cells - 1);
}

struct Span {
  int row, first, last;  // cells, inclusive
};

// The + 1 demands a blank cell between texts: columns 0-4 and 5-8 touch, 0-4 and 6-8 do not.
bool touches(const Span& a, const Span& b) { return a.row == b.row && a.first <= b.last + 1 && b.first <= a.last + 1; }

bool is_free(const std::vector<Span>& taken, const Span& candidate) {
  for (const Span& span : taken)
    if (touches(span, candidate)) return false;
  return true;
}

}  // namespace

std::vector<LabelCell> place_labels(const CanvasPlace& place, std::span<const PictureLabel> labels, int frame_width,
                                    int frame_height) {
  std::vector<LabelCell> cells;
  std::vector<Span> taken;
  if (place.columns <= 0 || place.rows <= 0 || frame_width <= 0 || frame_height <= 0) return cells;
  for (const PictureLabel& label : labels) {
    if (label.text.empty()) continue;
    const std::string text = label.text.substr(0, static_cast<std::size_t>(place.columns));
    const int width = static_cast<int>(text.size());
    // Corners are inclusive, hence the + 1: a box from 0 to 9 has its centre at 5.
    const int row = cell_of((label.box.y0 + label.box.y1 + 1) / 2.0, frame_height, place.rows);
    const double centre = (label.box.x0 + label.box.x1 + 1) / 2.0 * place.columns / frame_width;
    // The text was cut to the columns above, so the upper bound cannot fall below 0.
    const int first = std::clamp(static_cast<int>(std::lround(centre - width / 2.0)), 0, place.columns - width);

    Span chosen{row, first, first + width - 1};
    bool found = false;
    // Smaller shifts come first, and within one shift the own row, the row above, then the row
    // below, right before left. That makes at most 21 candidates.
    for (int shift = 0; shift <= farthest_shift && !found; ++shift) {
      for (int row_try : row_tries) {
        for (int sign : {1, -1}) {
          const Span candidate{row + row_try, first + sign * shift, first + sign * shift + width - 1};
          if (candidate.row < 0 || candidate.row >= place.rows || candidate.first < 0 ||
              candidate.last >= place.columns)
            continue;
          if (is_free(taken, candidate)) {
            chosen = candidate;
            found = true;
            break;
          }
          if (shift == 0) break;  // no second sign for no shift
        }
        if (found) break;
      }
    }
    // Recorded even when nothing was free, so later labels still keep away from it.
    taken.push_back(chosen);
    cells.push_back({place.top + chosen.row, place.left + chosen.first, text});
  }
  return cells;
}

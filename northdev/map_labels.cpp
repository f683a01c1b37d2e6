/*
 * Builds the map's labels from the layout constants: the fixed boxes are taken as they stand,
 * while each line figure gets a box worked out round its centre.
 */
#include "northdev/map_labels.h"

#include "northdev/map_layout.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int figure_half_width = 3;  // pixels a digit takes either side of the centre

MapLabel from_box(const TextBox& box) { return {box.text, box.box}; }

}  // namespace

std::vector<MapLabel> deviation_map_labels() {
  std::vector<MapLabel> labels{from_box(title_box), from_box(subtract_caption), from_box(add_caption),
                               from_box(top_zero)};
  for (const LineLabel& line : line_labels) {
    std::string figures = std::to_string(std::abs(line.declination));  // the map's values carry no sign
    // The figure 22 centred at (20, 71) gets half_width 6, so columns 14 to 26 and rows 65 to 76.
    const int half_width = figure_half_width * static_cast<int>(figures.size());
    const int y0 = line.centre_y - label_height / 2;
    labels.push_back({figures, {line.centre_x - half_width, y0, line.centre_x + half_width, y0 + label_height - 1}});
  }
  return labels;
}

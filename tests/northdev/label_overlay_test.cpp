// Labels as text cells over a symbols picture: where each lands, how crowded
// labels make room, and which pixels are wiped beneath them.
#include "northdev/label_overlay.h"
#include "northdev/map_labels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A picture of 64 x 35 cells from column 8: ten pixels a cell across and down.
constexpr CanvasPlace tenth{.columns = 64, .rows = 35, .left = 8, .top = 0};

TEST(LabelOverlay, TextStandsCentredOnTheRowOfItsBox) {
  struct Case {
    MapLabel label;
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {{"AB", 300, 100, 319, 109}, 10, 8 + 30, "AB"},         // centre x 310: cells 30 and 31
      {{"ODD", 300, 100, 309, 119}, 11, 8 + 29, "ODD"},       // centre 305: 30.5, three cells from 29
      {{"EDGE", 0, 0, 9, 9}, 0, 8, "EDGE"},                   // kept inside on the left
      {{"EDGE", 630, 340, 639, 349}, 34, 8 + 60, "EDGE"},     // and on the right, bottom row
      {{std::string(70, 'x'), 0, 0, 639, 9}, 0, 8, nullptr},  // wider than the picture: cut
  };
  for (const Case& c : cases) {
    const std::vector<MapLabel> one{c.label};
    const auto cells = place_labels(tenth, one);
    ASSERT_EQ(cells.size(), 1U) << c.label.text;
    EXPECT_EQ(cells[0].row, c.row) << c.label.text;
    EXPECT_EQ(cells[0].column, c.column) << c.label.text;
    EXPECT_EQ(cells[0].text, c.text ? std::string(c.text) : std::string(64, 'x'));
  }
  EXPECT_TRUE(place_labels(tenth, std::vector<MapLabel>{{"", 0, 0, 9, 9}}).empty());
}

// Figures side by side would read as one number ("2" beside "4" as "24"):
// a label that would touch another moves, a row away first, then along it.
TEST(LabelOverlay, CrowdedLabelsKeepABlankBetweenThem) {
  const std::vector<MapLabel> crowded{
      {"2", 300, 100, 309, 109},  // cell 30, row 10
      {"4", 310, 100, 319, 109},  // would be cell 31 of row 10
      {"6", 300, 100, 309, 109},  // the same place as the first
      {"8", 320, 100, 329, 109},  // cell 32: one blank from the first, stays
  };
  const auto cells = place_labels(tenth, crowded);
  ASSERT_EQ(cells.size(), 4U);
  for (std::size_t a = 0; a < cells.size(); ++a) {
    for (std::size_t b = a + 1; b < cells.size(); ++b) {
      const bool same_row = cells[a].row == cells[b].row;
      const int gap = std::abs(cells[a].column - cells[b].column);
      EXPECT_FALSE(same_row && gap < 2) << cells[a].text << " and " << cells[b].text << " touch";
    }
    EXPECT_LE(std::abs(cells[a].row - 10), 1) << cells[a].text;
    EXPECT_LE(std::abs(cells[a].column - (8 + 30)), 3) << cells[a].text;
  }
  EXPECT_EQ(cells[0].row, 10);
  EXPECT_EQ(cells[0].column, 38);
  EXPECT_EQ(cells[1].row, 9);  // a row up before moving along
  EXPECT_EQ(cells[1].column, 39);
}

TEST(LabelOverlay, WipesTheBoxAndOnePixelRoundIt) {
  std::vector<std::uint8_t> rgba(640 * 350 * 4, 0);  // all ink
  wipe_label_boxes(rgba, std::vector<MapLabel>{{"22", 100, 50, 110, 60}});
  const auto white = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * 640 + x) * 4] == 255; };
  EXPECT_TRUE(white(99, 49));
  EXPECT_TRUE(white(111, 61));
  EXPECT_TRUE(white(105, 55));
  EXPECT_FALSE(white(98, 55));
  EXPECT_FALSE(white(112, 55));
  EXPECT_FALSE(white(105, 48));
  EXPECT_FALSE(white(105, 62));
  // A box at the frame's edge stays inside the buffer.
  wipe_label_boxes(rgba, std::vector<MapLabel>{{"x", 630, 340, 639, 349}});
  EXPECT_TRUE(white(639, 349));
}

// The map's own texts: the title, the two captions, the "0" between the
// arrows and the 24 line figures without signs.
TEST(LabelOverlay, TheMapNamesItsTitleCaptionsAndEveryFigure) {
  const auto labels = deviation_map_labels();
  ASSERT_EQ(labels.size(), 28U);
  EXPECT_EQ(labels[0].text, "TO FIND TRUE NORTH");
  EXPECT_EQ(labels[1].text, "Subtract from Azimuth Compass");
  EXPECT_EQ(labels[2].text, "Add to Azimuth Compass");
  EXPECT_EQ(labels[3].text, "0");
  const char* figures[] = {"22", "20", "18", "16", "14", "12", "10", "8",  "6",  "4",  "2",  "0",
                           "2",  "4",  "6",  "8",  "10", "12", "14", "16", "18", "20", "22", "24"};
  for (std::size_t i = 0; i < std::size(figures); ++i) EXPECT_EQ(labels[4 + i].text, figures[i]) << i;
  // West 16 is centred at (26, 197), east 24 at (598, 67).
  EXPECT_EQ((labels[7].x0 + labels[7].x1) / 2, 26);
  EXPECT_EQ((labels[7].y0 + labels[7].y1 + 1) / 2, 197);
  EXPECT_EQ((labels[27].x0 + labels[27].x1) / 2, 598);
  EXPECT_EQ((labels[27].y0 + labels[27].y1 + 1) / 2, 67);
}

}  // namespace

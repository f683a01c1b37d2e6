// Labels as text cells over a picture drawn in cells: where each lands and
// how crowded labels make room.
#include "termpic/picture_labels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A picture of 64 x 35 cells from column 8: ten pixels a cell across and down.
constexpr CanvasPlace tenth{.columns = 64, .rows = 35, .left = 8, .top = 0};

TEST(PictureLabels, TextStandsCentredOnTheRowOfItsBox) {
  struct Case {
    PictureLabel label;
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {{"AB", {300, 100, 319, 109}}, 10, 8 + 30, "AB"},         // centre x 310: cells 30 and 31
      {{"ODD", {300, 100, 309, 119}}, 11, 8 + 29, "ODD"},       // centre 305: 30.5, three cells from 29
      {{"EDGE", {0, 0, 9, 9}}, 0, 8, "EDGE"},                   // kept inside on the left
      {{"EDGE", {630, 340, 639, 349}}, 34, 8 + 60, "EDGE"},     // and on the right, bottom row
      {{std::string(70, 'x'), {0, 0, 639, 9}}, 0, 8, nullptr},  // wider than the picture: cut
  };
  for (const Case& c : cases) {
    const std::vector<PictureLabel> one{c.label};
    const auto cells = place_labels(tenth, one, 640, 350);
    ASSERT_EQ(cells.size(), 1U) << c.label.text;
    EXPECT_EQ(cells[0].row, c.row) << c.label.text;
    EXPECT_EQ(cells[0].column, c.column) << c.label.text;
    EXPECT_EQ(cells[0].text, c.text ? std::string(c.text) : std::string(64, 'x'));
  }
  EXPECT_TRUE(place_labels(tenth, std::vector<PictureLabel>{{"", {0, 0, 9, 9}}}, 640, 350).empty());
}

// Figures side by side would read as one number ("2" beside "4" as "24"):
// a label that would touch another moves, a row away first, then along it.
TEST(PictureLabels, CrowdedLabelsKeepABlankBetweenThem) {
  const std::vector<PictureLabel> crowded{
      {"2", {300, 100, 309, 109}},  // cell 30, row 10
      {"4", {310, 100, 319, 109}},  // would be cell 31 of row 10
      {"6", {300, 100, 309, 109}},  // the same place as the first
      {"8", {320, 100, 329, 109}},  // cell 32: one blank from the first, stays
  };
  const auto cells = place_labels(tenth, crowded, 640, 350);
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

// The map's own texts: the title, the two captions, the "0" between the
// arrows and the 24 line figures without signs.
}  // namespace

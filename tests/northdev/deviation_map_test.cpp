// What a user reads off the map: the labels where they belong, the texts,
// arrows and frame in their places, the lines starting under the arrows.

#include "northdev/deviation_map_block.h"
#include "northdev/picture_format.h"

#include <gtest/gtest.h>

namespace {

class DeviationMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    picture_ = new Picture;
    ASSERT_EQ(read_picture(deviation_map_block(), *picture_), PictureFault::none);
  }
  static void TearDownTestSuite() {
    delete picture_;
    picture_ = nullptr;
  }

  static bool ink(int x, int y) {
    if (x < 0 || y < 0 || x >= 640 || y >= 350) return false;
    return pixel_colour(*picture_, x, y) == 0;
  }

  struct Box {
    int x0, y0, x1, y1;
    bool operator==(const Box&) const = default;
  };

  // Bounding box of the ink inside `area`; x0 > x1 when there is none.
  static Box ink_box(Box area) {
    Box box{area.x1 + 1, area.y1 + 1, area.x0 - 1, area.y0 - 1};
    for (int y = area.y0; y <= area.y1; ++y) {
      for (int x = area.x0; x <= area.x1; ++x) {
        if (!ink(x, y)) continue;
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
    }
    return box;
  }

  static bool any_ink(Box area) {
    const Box box = ink_box(area);
    return box.x0 <= box.x1;
  }

  static inline Picture* picture_ = nullptr;
};

struct Label {
  int value;
  int x, y;
  bool stroke;
};

// Unsigned values, west side then the zero line then east side.
constexpr Label labels[] = {
    {22, 20, 71, true},    {20, 20, 108, true},   {18, 17, 148, true},   {16, 26, 197, true},   {14, 58, 249, false},
    {12, 162, 288, false}, {10, 206, 326, false}, {8, 277, 343, false},  {6, 338, 335, false},  {4, 393, 342, false},
    {2, 433, 338, false},  {0, 472, 333, false},  {2, 516, 342, false},  {4, 507, 286, false},  {6, 530, 270, false},
    {8, 549, 249, false},  {10, 566, 230, false}, {12, 577, 211, false}, {14, 595, 193, false}, {16, 595, 169, false},
    {18, 596, 142, false}, {20, 596, 115, false}, {22, 597, 94, false},  {24, 598, 67, false},
};

TEST_F(DeviationMap, EachLabelIsTwelveRowsOfFiguresCentredOnItsPlace) {
  for (const Label& l : labels) {
    SCOPED_TRACE(testing::Message() << "label " << l.value << " at (" << l.x << ", " << l.y << ")");
    // Figures to both sides of the centre, on the label's rows only.
    EXPECT_TRUE(any_ink({l.x - 7, l.y - 6, l.x - 1, l.y + 5}));
    EXPECT_TRUE(any_ink({l.x + 1, l.y - 6, l.x + 7, l.y + 5}));
    const int half = l.value >= 10 ? 7 : 3;  // two figures or one
    const Box rows = ink_box({l.x - half, l.y - 6, l.x + half, l.y + 5});
    EXPECT_LE(rows.y0, l.y - 5);
    EXPECT_GE(rows.y1, l.y + 4);
    // A clear row above and below keeps the label readable.
    EXPECT_FALSE(any_ink({l.x - 3, l.y - 7, l.x + 3, l.y - 7}));
    EXPECT_FALSE(any_ink({l.x - 3, l.y + 6, l.x + 3, l.y + 6}));
  }
}

TEST_F(DeviationMap, WestEdgeLabelsLeadIntoTheirLinesWithAStroke) {
  for (const Label& l : labels) {
    if (!l.stroke) continue;
    int run = 0;
    int x = l.x + 7;
    while (x < l.x + 13 && !ink(x, l.y)) ++x;
    while (ink(x + run, l.y)) ++run;
    EXPECT_LT(x, l.x + 13) << "label " << l.value;
    EXPECT_GE(run, 6) << "label " << l.value;
  }
}

TEST_F(DeviationMap, TextsStandInTheirBoxes) {
  struct Case {
    const char* what;
    Box expected;
    int margin;  // clear pixels searched around the box
  };
  const Case cases[] = {
      {"title", {206, 3, 472, 23}, 3},        {"subtract caption", {81, 33, 311, 47}, 2},
      {"add caption", {406, 33, 580, 47}, 2}, {"top 0", {354, 46, 360, 57}, 1},
      {"signature", {523, 324, 624, 335}, 1},
  };
  for (const Case& c : cases) {
    const Box found = ink_box({c.expected.x0 - c.margin, c.expected.y0 - c.margin, c.expected.x1 + c.margin,
                               c.expected.y1 + (c.margin > 1 ? 1 : c.margin)});
    EXPECT_EQ(found, c.expected) << c.what << ": ink at " << found.x0 << "," << found.y0 << " to " << found.x1 << ","
                                 << found.y1;
  }
}

TEST_F(DeviationMap, ArrowsPointAwayFromTheTopZero) {
  for (int x = 53; x <= 340; ++x) ASSERT_TRUE(ink(x, 50)) << x;
  for (int x = 376; x <= 620; ++x) ASSERT_TRUE(ink(x, 50)) << x;
  EXPECT_FALSE(ink(52, 50));
  EXPECT_FALSE(ink(621, 50));
  EXPECT_FALSE(any_ink({341, 50, 353, 50})) << "gap between the left arrow and the 0";
  EXPECT_FALSE(any_ink({361, 50, 375, 50})) << "gap between the 0 and the right arrow";
  // Heads: wide near the tips, the shaft alone further in.
  EXPECT_TRUE(ink(61, 47) && ink(61, 53));
  EXPECT_TRUE(ink(612, 47) && ink(612, 53));
  EXPECT_FALSE(ink(200, 47) || ink(200, 53));
}

TEST_F(DeviationMap, MakersFrameInTheLowerLeftHoldsTwoLines) {
  for (int x = 9; x <= 175; ++x) ASSERT_TRUE(ink(x, 302) && ink(x, 346)) << x;
  for (int y = 302; y <= 346; ++y) ASSERT_TRUE(ink(9, y) && ink(175, y)) << y;
  EXPECT_FALSE(any_ink({10, 303, 174, 307}));
  EXPECT_TRUE(any_ink({10, 308, 174, 322}));
  EXPECT_TRUE(any_ink({10, 325, 174, 341}));
  EXPECT_FALSE(any_ink({10, 342, 174, 345}));
}

TEST_F(DeviationMap, LinesStartAlongTheTopUnderTheArrows) {
  // Where each line crosses the top row of the map area, west 22 to east 24;
  // the zero line starts just under the top 0.
  constexpr int starts[] = {188, 219, 241, 259, 275, 288, 301, 313, 324, 334, 345, 365,
                            375, 386, 396, 408, 419, 432, 446, 461, 480, 503, 538};
  for (int x : starts) EXPECT_TRUE(any_ink({x - 3, 56, x + 3, 56})) << "no line near x " << x;
  EXPECT_TRUE(any_ink({354, 59, 360, 59})) << "no zero line under the top 0";
  EXPECT_FALSE(any_ink({354, 58, 360, 58})) << "the zero line runs into the top 0";
  EXPECT_FALSE(any_ink({64, 51, 352, 55})) << "nothing between the left arrow and the lines";
  EXPECT_FALSE(any_ink({362, 51, 609, 55})) << "nothing between the right arrow and the lines";
  // The zero line is drawn twice as thick as its neighbours.
  const auto run_at = [&](int from, int to, int y) {
    int best = 0;
    for (int x = from, run = 0; x <= to; ++x) {
      run = ink(x, y) ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  };
  EXPECT_GE(run_at(352, 360, 62), 2);
  EXPECT_EQ(run_at(341, 349, 62), 1);
  EXPECT_EQ(run_at(362, 369, 62), 1);
}

}  // namespace

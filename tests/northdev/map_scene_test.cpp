// The deviation map as a vector scene: its texts, and its lines where the
// baked parts and the year map put them.
#include "northdev/map_scene.h"
#include "northdev/map_labels.h"

#include <gtest/gtest.h>

namespace {

TEST(MapScene, TheMapNamesItsTitleCaptionsAndEveryFigure) {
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
  EXPECT_EQ((labels[7].box.x0 + labels[7].box.x1) / 2, 26);
  EXPECT_EQ((labels[7].box.y0 + labels[7].box.y1 + 1) / 2, 197);
  EXPECT_EQ((labels[27].box.x0 + labels[27].box.x1) / 2, 598);
  EXPECT_EQ((labels[27].box.y0 + labels[27].box.y1 + 1) / 2, 67);
}

}  // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "locfind/state_file.h"

namespace {

using locfind::PlaceRow;

// A header like the generator writes, rows with and without a county, a
// southern and an eastern place, and lines that only look like rows.
constexpr const char* fixture =
    "LL-XX   Nowhere: latitude and longitude of 4 places, by name\n"
    "\n"
    "PLACE                  LATITUDE       LONGITUDE      COUNTY\n"
    "                       DEG MIN SEC    DEG MIN SEC\n"
    "Acres Green             39  33  24 N  104  53  46 W  Douglas\n"
    "Fort Collins            40  35  07 N  105  05  04 W  Larimer\r\n"
    "Pago Pago               14  16  44 S  170  42  07 W\n"
    "Hagatna 2               13  28  32 N  144  45  00 E  Guam County  \n"
    "Broken Row              39  33  N  104  53  46 W\n"
    "\n";

TEST(StateFileReader, ReadsEveryPlaceRowAndNothingElse) {
  const auto rows = locfind::read_place_rows(fixture);
  ASSERT_EQ(rows.size(), 4u);
  struct Expected {
    const char* name;
    double latitude;
    double longitude;
    const char* county;
  };
  const Expected expected[] = {
      {"Acres Green", 39 + 33 / 60.0 + 24 / 3600.0, -(104 + 53 / 60.0 + 46 / 3600.0), "Douglas"},
      {"Fort Collins", 40 + 35 / 60.0 + 7 / 3600.0, -(105 + 5 / 60.0 + 4 / 3600.0), "Larimer"},
      {"Pago Pago", -(14 + 16 / 60.0 + 44 / 3600.0), -(170 + 42 / 60.0 + 7 / 3600.0), ""},
      {"Hagatna 2", 13 + 28 / 60.0 + 32 / 3600.0, 144 + 45 / 60.0, "Guam County"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_NEAR(locfind::latitude_degrees(rows[i]), expected[i].latitude, 1e-12);
    EXPECT_NEAR(locfind::longitude_degrees(rows[i]), expected[i].longitude, 1e-12);
    EXPECT_EQ(rows[i].county, expected[i].county);
  }
}

TEST(StateFileReader, ReadsAShippedStateFileWhole) {
  std::ifstream file(std::string(LOCFIND_DATA_DIR) + "/LL-CO");
  std::stringstream text;
  text << file.rdbuf();
  const auto rows = locfind::read_place_rows(text.str());
  // The file's own first line gives the count of its places.
  ASSERT_NE(text.str().find("of 227 places"), std::string::npos);
  EXPECT_EQ(rows.size(), 227u);
  EXPECT_EQ(rows.front().name, "Acres Green");
}

}  // namespace

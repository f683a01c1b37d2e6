/*
 * Checks how catalogue text becomes a list of satellites. The reader takes the whole text at once
 * and returns the good entries together with the problems, each problem under its line number.
 * Text written in the tests covers the accepted forms and the faults, the built-in list of 1990 is
 * checked by counting through the band filter, and the shipped file goes through the same reader.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli/satellite_list.h"

namespace {

TEST(CatalogueFile, ReadsEveryForm) {
  const CatalogueReading reading = read_catalogue(
      "# a comment\n"
      "\n"
      "97.0W   C,Ku        Galaxy 19\n"
      "  -61.5 ku   i=3.1  EchoStar 16  \n"
      "19.2E\tKu,C\tAstra 1KR\r\n"
      "101w C i=1.5 SES-1\n"
      "   # an indented comment\n"
      "0 Ku Thor 0 West");
  ASSERT_TRUE(reading.problems.empty());
  // Eight lines less two comments and a blank one. The last has no newline at its end and still
  // counts.
  ASSERT_EQ(reading.satellites.size(), 5u);
  const auto& s = reading.satellites;
  EXPECT_EQ(s[0].name, "Galaxy 19");
  EXPECT_FLOAT_EQ(s[0].longitude_east, -97.0f);
  EXPECT_EQ(band_text(s[0]), "C,Ku");
  EXPECT_FALSE(s[0].inclination);
  EXPECT_EQ(s[1].name, "EchoStar 16");
  EXPECT_FLOAT_EQ(s[1].longitude_east, -61.5f);
  EXPECT_EQ(band_text(s[1]), "Ku");
  EXPECT_FLOAT_EQ(*s[1].inclination, 3.1f);
  // 3.1 degrees counts as inclined and 1.5 below does not, so the limit lies between them.
  EXPECT_TRUE(is_inclined(s[1]));
  EXPECT_EQ(s[2].name, "Astra 1KR");
  EXPECT_FLOAT_EQ(s[2].longitude_east, 19.2f);
  // The line says Ku,C, but the bands are written in a fixed order.
  EXPECT_EQ(band_text(s[2]), "C,Ku");
  EXPECT_FALSE(is_inclined(s[3]));  // 1.5 degrees is held well enough
  EXPECT_EQ(s[4].name, "Thor 0 West");
  EXPECT_EQ(slot_text(s[0].longitude_east), "97.0W");
  EXPECT_EQ(slot_text(s[2].longitude_east), "19.2E");
}

TEST(CatalogueFile, ReportsEveryBadLineByNumberAndKeepsTheGoodOnes) {
  const CatalogueReading reading = read_catalogue(
      "97.0W C Galaxy 19\n"       // 1
      "97.0X C Bad Side\n"        // 2
      "181E C Too Far\n"          // 3
      "45W\n"                     // 4
      "45W L Wrong Band\n"        // 5
      "45W Ku\n"                  // 6
      "45W Ku i=abc Bad Tilt\n"   // 7
      "45W Ku i=91 Too Tilted\n"  // 8
      "# fine\n"                  // 9
      "99W Ku galaxy 19\n"        // 10: the same name in another case
      "40:30W Ku Colon\n"         // 11
      "61.5W Ku EchoStar 16\n");  // 12
  ASSERT_EQ(reading.satellites.size(), 2u);
  EXPECT_EQ(reading.satellites[1].name, "EchoStar 16");
  std::vector<std::pair<int, std::string>> problems;
  for (const CatalogueProblem& p : reading.problems) problems.emplace_back(p.line, p.message);
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "bad longitude '97.0X' (97.0W, 61.5E or signed degrees east)"},
      {3, "bad longitude '181E' (97.0W, 61.5E or signed degrees east)"},
      {4, "no band after the longitude (C, Ku or C,Ku)"},
      {5, "bad band 'L' (C, Ku or C,Ku)"},
      {6, "no name after the band"},
      {7, "bad inclination 'i=abc' (i=DEG, 0 to 90)"},
      {8, "bad inclination 'i=91' (i=DEG, 0 to 90)"},
      {10, "duplicate of line 1: galaxy 19"},
      {11, "bad longitude '40:30W' (97.0W, 61.5E or signed degrees east)"},
  };
  // Comment lines are counted in the numbers, and the problems come in file order.
  EXPECT_EQ(problems, expected);
}

TEST(CatalogueOf1990, BothTablesMerged) {
  const std::vector<CatalogueSatellite> all = catalogue_of_1990();
  const auto c = satellites_in_band(all, BandFilter::c_band);
  const auto ku = satellites_in_band(all, BandFilter::ku_band);
  // 22 in each table; a satellite at one slot in both is one entry.
  EXPECT_EQ(c.size(), 22u);
  EXPECT_EQ(ku.size(), 22u);
  const auto both = std::count_if(all.begin(), all.end(), [](const auto& s) { return s.c_band && s.ku_band; });
  // A satellite with both bands is counted in each table, so it is taken off once from 22 + 22.
  EXPECT_EQ(all.size(), 44u - std::size_t(both));
  EXPECT_GT(both, 0);
  for (const auto& s : all) EXPECT_LT(s.longitude_east, 0.0f) << s.name;  // all over the Americas
}

TEST(ShippedCatalogue, ReadsCleanly) {
  std::ifstream file(SKYVANE_SOURCE_DATA "/satellites/satellites.txt");
  std::ostringstream text;
  text << file.rdbuf();
  const CatalogueReading reading = read_catalogue(text.str());
  for (const CatalogueProblem& p : reading.problems) ADD_FAILURE() << p.line << ": " << p.message;
  // A file that could not be opened would give empty text and no problems; this count catches it.
  EXPECT_GT(reading.satellites.size(), 100u);
}

}  // namespace

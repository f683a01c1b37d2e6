/*
 * Checks both satellite tables entry by entry, and then a hand-picked set of entries against
 * literal values. The parameterized test runs once for each band and ties the number in each entry
 * to its padded screen and report texts, while the plain tests pin down names, positions and the
 * choice of table by band. Positions count from 1 as in the listings, so each access to a table
 * subtracts 1. The listing tests lean on the same order and column widths, so a changed entry has
 * to keep to them.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/text.h"
#include "lookangles/satellite_catalogue.h"

namespace {

struct BandCase {
  const char* label;
  const Catalogue& table;
  float first, last;
};
// GoogleTest finds this by argument-dependent lookup and uses it in its messages; without it a
// failing case would be shown as raw bytes.
void PrintTo(const BandCase& c, std::ostream* out) { *out << c.label << " band, " << c.first << " to " << c.last; }

class CatalogueTest : public ::testing::TestWithParam<BandCase> {};

// Every text's digits must be the slot the computation uses, in listing order.
TEST_P(CatalogueTest, TextsAgreeWithTheLongitudesInAscendingOrder) {
  const Catalogue& table = GetParam().table;
  EXPECT_EQ(table.front().longitude_west, GetParam().first);
  EXPECT_EQ(table.back().longitude_west, GetParam().last);
  for (int position = 1; position <= catalogue_size; ++position) {
    const SatelliteEntry& entry = table[position - 1];
    SCOPED_TRACE("position " + std::to_string(position));
    if (position > 1) {
      // Strictly less, so a repeated slot fails as well. A lookup by longitude, such as name_at
      // below, would only ever find the first of two equal slots.
      EXPECT_LT(table[position - 2].longitude_west, entry.longitude_west);
    }
    // The widths are asserted before the texts are cut and indexed below, so an entry of the wrong
    // width ends the test for its band here.
    ASSERT_EQ(entry.screen_long_text.size(), 8u);
    ASSERT_EQ(entry.report_long_text.size(), 8u);
    ASSERT_EQ(entry.screen_name.size(), 5u);
    ASSERT_EQ(entry.report_name.size(), 5u);
    EXPECT_EQ(text_to_number(entry.screen_long_text), entry.longitude_west);
    EXPECT_EQ(text_to_number(entry.report_long_text), entry.longitude_west);
    // Below 100 the screen text has one more leading blank than the report's.
    const std::string expected_screen = entry.longitude_west < 100
                                            ? " " + std::string(entry.report_long_text.substr(0, 7))
                                            : std::string(entry.report_long_text);
    // For 69 the first seven characters of the report's " 69     " go behind one more blank and
    // give "  69    ", still eight wide. For 107.3 both texts are the same.
    EXPECT_EQ(entry.screen_long_text, expected_screen);
    EXPECT_EQ(entry.report_long_text[0], ' ');
    EXPECT_NE(entry.report_long_text[1], ' ');
    // The last two of the five characters are blank, so a screen name has at most three, as in
    // "GS1  ".
    EXPECT_EQ(entry.screen_name.substr(3), "  ");
  }
}

// The label becomes the end of the test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Bands, CatalogueTest,
                         ::testing::Values(BandCase{"c", c_band_catalogue, 69, 137},
                                           BandCase{"ku", ku_band_catalogue, 69, 128}),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

TEST(Catalogue, EntriesTheListingsDependOn) {
  struct Case {
    const Catalogue& table;
    int position;
    float longitude;
    const char* screen_long;
    const char* report_long;
    const char* screen_name;
    const char* report_name;
  };
  const Case cases[] = {
      {c_band_catalogue, 1, 69, "  69    ", " 69     ", "S 2  ", "S-2  "},
      {c_band_catalogue, 7, 93.5f, "  93.5  ", " 93.5   ", "G-3  ", "G-3  "},
      {c_band_catalogue, 11, 107.3f, " 107.3  ", " 107.3  ", "A-1  ", "A-1  "},
      {c_band_catalogue, 12, 111.1f, " 111.1  ", " 111.1  ", "A-2  ", "A-2  "},
      {c_band_catalogue, 19, 131, " 131    ", " 131    ", "C-3  ", "C-3  "},
      {ku_band_catalogue, 1, 69, "  69    ", " 69     ", "S-2  ", "S-2  "},
      {ku_band_catalogue, 11, 103, " 103    ", " 103    ", "GS1  ", "GS1  "},
      {ku_band_catalogue, 12, 105, " 105    ", " 105    ", "GS2  ", "GS2  "},
      {ku_band_catalogue, 14, 110.1f, " 110.1  ", " 110.1  ", "C-2  ", "C-2  "},
      {ku_band_catalogue, 17, 114.9f, " 114.9  ", " 114.9  ", "C-3  ", "C-3  "},
  };
  for (const Case& c : cases) {
    const SatelliteEntry& entry = c.table[c.position - 1];
    SCOPED_TRACE(std::string(c.screen_name) + " at position " + std::to_string(c.position));
    EXPECT_EQ(entry.longitude_west, c.longitude);
    EXPECT_EQ(entry.screen_long_text, c.screen_long);
    EXPECT_EQ(entry.report_long_text, c.report_long);
    EXPECT_EQ(entry.screen_name, c.screen_name);
    EXPECT_EQ(entry.report_name, c.report_name);
  }
}

TEST(Catalogue, OnlyTheFirstCBandNameDiffersBetweenScreenAndReport) {
  for (const Catalogue* table : {&c_band_catalogue, &ku_band_catalogue}) {
    for (int position = 1; position <= catalogue_size; ++position) {
      const SatelliteEntry& entry = (*table)[position - 1];
      // Position 1 of the C band reads "S 2" on the screen and "S-2" in the report. The table's
      // address is part of the condition, so position 1 of the Ku band is still compared.
      if (table == &c_band_catalogue && position == 1) continue;
      EXPECT_EQ(entry.screen_name, entry.report_name) << entry.screen_name;
    }
  }
}

// The same slot carries a different satellite in each band.
TEST(Catalogue, SharedSlotsKeepTheirOwnNames) {
  struct Case {
    float longitude;
    const char* c_name;
    const char* ku_name;
  };
  const Case cases[] = {{85, "T-2  ", "K-1  "},     {99, "G-6  ", "B-6  "},  {107.3f, "A-1  ", "E-2  "},
                        {111.1f, "A-2  ", "E-1  "}, {123, "T-3  ", "B-5  "}, {125, "G-5  ", "GS4  "},
                        {128, "A-7  ", "AS1  "}};
  auto name_at = [](const Catalogue& table, float longitude) -> std::string {
    for (const SatelliteEntry& entry : table) {
      if (entry.longitude_west == longitude) return std::string(entry.screen_name);
    }
    // No five-character name equals this, so a slot that has gone from a table fails the
    // comparison and shows why.
    return "missing";
  };
  for (const Case& c : cases) {
    EXPECT_EQ(name_at(c_band_catalogue, c.longitude), c.c_name) << c.longitude;
    EXPECT_EQ(name_at(ku_band_catalogue, c.longitude), c.ku_name) << c.longitude;
  }
  // Addresses are compared, so the function has to hand out the table itself and not an equal
  // copy.
  EXPECT_EQ(&catalogue_for_band(Band::c_band), &c_band_catalogue);
  EXPECT_EQ(&catalogue_for_band(Band::ku_band), &ku_band_catalogue);
}

}  // namespace

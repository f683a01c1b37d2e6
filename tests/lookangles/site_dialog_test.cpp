/*
 * Drives the opening dialog with scripted keys and checks what it shows, sounds, runs and prints.
 * A test queues its whole script first, calls drive, and then reads the screen of the question the
 * script stopped at, along with the tones, commands and printer bytes gathered on the way. The
 * headless platform is shared by all the tests, so each scenario starts from a reset and a new
 * Console. A click belongs to a screen or an accepted step and a sweep to a wrong answer, so the
 * tone story shows the path taken through the dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless.h"
#include "console/keys.h"
#include "tests/lookangles/drive.h"
#include "tests/support/screen_expect.h"

namespace {

// The numbers are latitude degrees, minutes and seconds, the same for longitude, then the
// declination. The range test below types them as valid answers ahead of the value it is testing.
const TypedSite denver{"DENVER", "CO", {"40", "0", "0", "100", "0", "0", "10"}};

const char* const printer_rows[] = {
    "                            * * * * * * * * * * * * * *",
    "                            *                         *",
    "                            *   FINDING SATELLITES    *",
    "                            *                         *",
    "                            * * * * * * * * * * * * * *",
};
const char* const printer_question_row = "                  DO YOU WANT THE PRINTER ----  1 = ON    2 = OFF";

class SiteDialogTest : public ::testing::Test {
 protected:
  // Keys, tones, commands and printer bytes live outside the fixture, so without the reset a test
  // would see those of the one before it.
  void SetUp() override { headless::reset(); }
  Console con;
};

// None of the three keys answers the question, Enter included. The first click belongs to the
// first showing, and each wrong key adds a sweep and the click of the question shown again.
TEST_F(SiteDialogTest, PrinterQuestionAndItsWrongKeys) {
  headless::push_keys({"3", "a", "\r"});
  drive(con);
  EXPECT_EQ(tone_story(), "click sweep click sweep click sweep click");
  EXPECT_TRUE(screen_is(con.screen, {{4, printer_rows[0]},
                                     {5, printer_rows[1]},
                                     {6, printer_rows[2]},
                                     {7, printer_rows[3]},
                                     {8, printer_rows[4]},
                                     {16, printer_question_row}}));
  // Columns count from 1 and both ends are included: 33 to 50 is exactly the title inside the box.
  EXPECT_TRUE(row_has_attribute(con.screen, 6, bright, 33, 50));
  // Columns 49 and 59 hold the digits 1 and 2, so the keys to press stand out while the wording
  // before them stays normal.
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, 49, 49));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, 59, 59));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, normal, 19, 48));
}

const ScreenRows band_screen = {
    {8, "                        WHICH SATELLITES DO YOU WANT TO PLOT"},
    {11, "                                  1 = C BAND"},
    {13, "                                  2 = KU BAND"},
    {15, "                                  3 = BOTH"},
    {20, "                            PLEASE ENTER YOUR SELECTION"},
};

TEST_F(SiteDialogTest, BandQuestionTakesOnlyOneToThree) {
  struct Case {
    std::vector<std::string> keys;
    int wrong_screens;
  };
  // The first key of each script answers the printer question, and the rest go to the band
  // question. An arrow key has to count as one wrong key, not two.
  const Case cases[] = {{{"1"}, 0}, {{"1", "4"}, 1}, {{"2", "0", "k", extended_key(scan_left)}, 3}};
  for (const Case& c : cases) {
    // The fixture's SetUp runs once for the whole loop, so each case clears the shared state and
    // the screen itself.
    headless::reset();
    con = Console{};
    headless::push_keys(c.keys);
    drive(con);
    // The printer question, the band question and after each wrong key again.
    EXPECT_EQ(tone_story(), story({"click click", times(c.wrong_screens, "sweep click")})) << c.keys.size();
    EXPECT_TRUE(screen_is(con.screen, band_screen));
  }
}

const ScreenRows lookup_offer_screen = {
    {8, "                   L A T I T U D E S    &    L O N G I T U D E S"},
    {11, "                    Would you like to use the Lat/Long Program?"},
    {14, "                                       [Y]es"},
    {17, "                                       [N]o"},
    {19, "                 If you view the Lat/Long program you will need to"},
    {20, "                 write down the degrees & minutes for your location."},
};
const ScreenRows map_offer_screen = {
    {8, "                      M A G N E T I C    D E V I A T I O N S"},
    {11, "                    Would you like to see a map for deviations?"},
    {14, "                                       [Y]es"},
    {17, "                                       [N]o"},
    {19, "                 If you view the deviation map you will need to"},
    {20, "                 write down the deviation degrees for your location."},
};
const ScreenRows site_entry_start = {
    {1, "                         E N T E R     Y O U R    L O C A T I O N"},
    {3, "   CITY "},
};

TEST_F(SiteDialogTest, OfferScreens) {
  headless::push_keys({"2", "1"});
  drive(con);
  EXPECT_TRUE(screen_is(con.screen, lookup_offer_screen));
  // The bright run starts at column 1, so it takes in the blanks before the title and ends on its
  // last letter at 64.
  EXPECT_TRUE(row_has_attribute(con.screen, 8, bright, 1, 64));
  EXPECT_TRUE(row_has_attribute(con.screen, 14, bright, 41, 41));
  EXPECT_TRUE(row_has_attribute(con.screen, 17, bright, 41, 41));
  EXPECT_TRUE(row_has_attribute(con.screen, 11, normal, 1, 80));

  // The map offer is reached by typing the whole path again from the printer question, since a
  // script cannot be continued after drive has returned.
  headless::reset();
  con = Console{};
  headless::push_keys({"2", "1", "N"});
  drive(con);
  EXPECT_TRUE(screen_is(con.screen, map_offer_screen));
}

// Y and N work in either case, and both answers lead on, so every script ends at the site entry.
// With two wrong keys at each offer the tones are four clicks, twice sweep click click, a click,
// twice sweep click, and a last click.
TEST_F(SiteDialogTest, OffersRunTheirProgramAndGoOn) {
  struct Case {
    std::vector<std::string> lookup_keys, map_keys;
    std::vector<std::string> commands;
    int lookup_wrong_keys, map_wrong_keys;
  };
  const Case cases[] = {
      {{"N"}, {"N"}, {}, 0, 0},
      {{"n"}, {"n"}, {}, 0, 0},
      {{"Y"}, {"N"}, {"LOCFIND.EXE"}, 0, 0},
      {{"y"}, {"Y"}, {"LOCFIND.EXE", "northdev.exe"}, 0, 0},
      {{"N"}, {"y"}, {"northdev.exe"}, 0, 0},
      {{"1", " ", "Y"}, {"0", extended_key(scan_f1), "n"}, {"LOCFIND.EXE"}, 2, 2},
  };
  for (const Case& c : cases) {
    headless::reset();
    con = Console{};
    headless::push_keys({"2", "1"});
    headless::push_keys(c.lookup_keys);
    headless::push_keys(c.map_keys);
    drive(con);
    // The comparison covers the order and the exact spelling, letter case included, and an empty
    // list shows that N runs nothing.
    EXPECT_EQ(headless::commands(), c.commands);
    // Printer and band questions; the look-up offer's two clicks, again
    // after each wrong key; the map offer's one; the site entry's.
    EXPECT_EQ(tone_story(), story({"click click click click", times(c.lookup_wrong_keys, "sweep click click"), "click",
                                   times(c.map_wrong_keys, "sweep click"), "click"}));
    EXPECT_TRUE(screen_is(con.screen, site_entry_start));
  }
}

// After the look-up program the map offer follows, not the same offer again.
TEST_F(SiteDialogTest, AfterTheLookupProgramTheMapOfferFollows) {
  // The script stops at Y, so the screen left standing is whatever the dialog asks next.
  headless::push_keys({"2", "1", "Y"});
  drive(con);
  EXPECT_EQ(headless::commands(), std::vector<std::string>{"LOCFIND.EXE"});
  EXPECT_TRUE(screen_is(con.screen, map_offer_screen));
}

TEST_F(SiteDialogTest, LookupOfferClicksTwice) {
  headless::push_keys({"2", "1"});
  drive(con);
  // Printer question, band question, then the offer's two clears.
  EXPECT_EQ(tone_story(), "click click click click");
}

// The field number indexes the names, the prompts and the typed numbers of denver alike, so these
// lists have to keep the same order.
struct RangeCase {
  int field;  // 0..6: lat d m s, lon d m s, declination
  const char* typed;
  bool accepted;
};
const char* const range_field_names[] = {"lat_degrees", "lat_minutes", "lat_seconds", "lon_degrees",
                                         "lon_minutes", "lon_seconds", "declination"};
void PrintTo(const RangeCase& c, std::ostream* out) {
  *out << range_field_names[c.field] << " " << c.typed << (c.accepted ? " accepted" : " refused");
}

struct NumberPrompt {
  int row;
  const char* prompt;
};
// The rows are those of the entry screen, and a refused number is asked again on its own row, not
// at the top.
const NumberPrompt number_prompts[] = {
    {7, "   SITE LATITUDE DEGREES ( 0 to 80  NORTH/SOUTH) "},   {9, "   MINUTES "},  {11, "   SECONDS "},
    {14, "   SITE LONGITUDE DEGREES ( 0 to 180  EAST/WEST ) "}, {16, "   MINUTES "}, {18, "   SECONDS "},
    {21, "   MAGNETIC DECLINATION ( + EAST  - WEST ) "},
};

// This fixture has no SetUp, so the test body does the reset and creates its own Console.
class SiteRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SiteRangeTest, StrictBoundsAndTheClearedScreenAfterARefusal) {
  const RangeCase& c = GetParam();
  headless::reset();
  Console con;
  headless::push_keys({"2", "1", "N", "N"});
  headless::type_line("DENVER");
  headless::type_line("CO");
  // The fields before the one under test get valid answers, which brings the dialog to the right
  // question before the tested value is typed.
  for (int field = 0; field < c.field; ++field) headless::type_line(denver.numbers[field]);
  headless::type_line(c.typed);
  drive(con);
  // Eight clicks to the first number (printer, band, two at the look-up
  // offer, map, the clear, city, state), one after each number but the
  // declination, and one after the last clear.
  const int clicks_before = 8 + c.field;
  if (!c.accepted) {
    // A number other than the declination clicks before it is judged. A refused longitude minute,
    // field 4, gives 12 + 1 clicks and a sweep, while a refused declination gives 14 clicks and a
    // sweep.
    EXPECT_EQ(tone_story(), story({times(clicks_before + (c.field < 6 ? 1 : 0), "click"), "sweep"}));
    // Only the same question, asked again on an otherwise empty screen.
    EXPECT_TRUE(screen_is(con.screen, {{number_prompts[c.field].row, number_prompts[c.field].prompt}}));
    return;
  }
  // One more click fits both outcomes: after the first six fields it follows the number, and after
  // the declination it belongs to the last clear.
  EXPECT_EQ(tone_story(), times(clicks_before + 1, "click"));
  if (c.field < 6) {
    const NumberPrompt& next = number_prompts[c.field + 1];
    EXPECT_EQ(row_text(con.screen, next.row), padded(next.prompt));
    // An accepted answer stays on the screen behind its prompt while the next question appears
    // below it.
    EXPECT_EQ(row_text(con.screen, number_prompts[c.field].row),
              padded(std::string(number_prompts[c.field].prompt) + c.typed));
  } else {
    EXPECT_EQ(row_text(con.screen, 24),
              padded("         THESE ARE THE C BAND SATELLITES  ------  PRESS ANY KEY TO CONT."));
  }
}

// GoogleTest does not take minus signs or points in a test name, so they are replaced: -0.99 for
// field 0 becomes lat_degrees_m0p99_accepted. The typed text and the outcome keep the names apart.
std::string range_case_name(const ::testing::TestParamInfo<RangeCase>& param_info) {
  std::string name = std::string(range_field_names[param_info.param.field]) + "_" + param_info.param.typed;
  for (char& c : name) {
    if (c == '-') c = 'm';
    if (c == '.') c = 'p';
  }
  return name + (param_info.param.accepted ? "_accepted" : "_refused");
}

// The limits lie one whole unit beyond the range in the prompt and are themselves refused:
// latitude takes -0.99 and 80.99 but neither -1 nor 81, and minutes take 60.9 but not 61. For the
// declination 24.9 passes and 25 does not, with either sign.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SiteRangeTest,
    ::testing::Values(RangeCase{0, "-0.99", true}, RangeCase{0, "0", true}, RangeCase{0, "80", true},
                      RangeCase{0, "80.99", true}, RangeCase{0, "-1", false}, RangeCase{0, "81", false},
                      RangeCase{0, "100", false}, RangeCase{1, "60", true}, RangeCase{1, "60.9", true},
                      RangeCase{1, "61", false}, RangeCase{1, "-1", false}, RangeCase{2, "60.9", true},
                      RangeCase{2, "61", false}, RangeCase{3, "180.5", true}, RangeCase{3, "181", false},
                      RangeCase{3, "-0.5", true}, RangeCase{4, "-0.99", true}, RangeCase{4, "61", false},
                      RangeCase{5, "60", true}, RangeCase{5, "61", false}, RangeCase{6, "24.9", true},
                      RangeCase{6, "-24.9", true}, RangeCase{6, "25", false}, RangeCase{6, "-25", false}),
    range_case_name);

// After a refusal the earlier answers stay and the next value counts.
TEST_F(SiteDialogTest, RefusedValueIsAskedAgainAndTheRestStays) {
  // The first key turns the printer on, because the test reads the accepted values back from the
  // report.
  headless::push_keys({"1", "1", "N", "N"});
  headless::type_line("DENVER");
  headless::type_line("CO");
  // 61 is refused as longitude minutes, so the 30 after it answers the same question and the
  // remaining values keep their places.
  for (const char* value : {"40", "0", "0", "100", "61", "30", "0", "10"}) headless::type_line(value);
  drive(con);
  // Eight clicks to the first number, four numbers, the refused minutes, the
  // rest and the last clear.
  EXPECT_EQ(tone_story(), story({times(13, "click"), "sweep", times(3, "click")}));
  const std::string& report = headless::printer_bytes();
  EXPECT_NE(report.find("LATITUDE   40  DEGREES  0  MIN.  0  SEC.\r\n"), std::string::npos) << report;
  // The 30 shows that the second answer was stored, and the 100 that the degrees typed before the
  // refusal were not lost.
  EXPECT_NE(report.find("LONGITUDE  100  DEGREES  30  MIN.  0  SEC.\r\n"), std::string::npos) << report;
}

// A click after the clear, after city and state and after every number but
// the declination, refused ones included, and one after the last clear.
TEST_F(SiteDialogTest, SiteEntryClicks) {
  struct Case {
    const char* label;
    std::vector<std::string> numbers;
    std::string tones;  // 5 clicks before the site entry: printer, band, two at the look-up offer, map
  };
  // The sums follow the screens: 5 clicks before the entry, 1 for its clear, 2 for city and state,
  // then the numbers and the last clear, so 15 on the straight path. A refused declination adds a
  // sweep without a click, hence two sweeps in a row for 25 and -25.
  const Case cases[] = {
      {"straight", {"40", "0", "0", "100", "0", "0", "10"}, times(5 + 1 + 2 + 6 + 1, "click")},
      {"refused minutes",
       {"40", "0", "0", "100", "61", "0", "0", "10"},
       story({times(5 + 1 + 2 + 4 + 1, "click"), "sweep", times(2 + 1, "click")})},
      {"refused declination",
       {"40", "0", "0", "100", "0", "0", "25", "-25", "10"},
       story({times(5 + 1 + 2 + 6, "click"), "sweep sweep click"})},
  };
  for (const Case& c : cases) {
    headless::reset();
    con = Console{};
    headless::push_keys({"2", "1", "N", "N"});
    headless::type_line("DENVER");
    headless::type_line("CO");
    for (const std::string& number : c.numbers) headless::type_line(number);
    drive(con);
    EXPECT_EQ(tone_story(), c.tones) << c.label;
    // The listing is up, waiting at its footer.
    EXPECT_EQ(row_text(con.screen, 24),
              padded("         THESE ARE THE C BAND SATELLITES  ------  PRESS ANY KEY TO CONT."))
        << c.label;
  }
}

// The listing's heading keeps its comma and blank when both texts are empty, so the row shows the
// separators alone.
TEST_F(SiteDialogTest, EmptyCityAndStateAreAccepted) {
  headless::push_keys({"2", "1", "N", "N"});
  type_site({"", "", {"40", "0", "0", "100", "0", "0", "10"}});
  drive(con);
  EXPECT_EQ(row_text(con.screen, 1), padded("Your location : , "));
}

}  // namespace

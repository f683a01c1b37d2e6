/*
 * Runs the whole look-angle feature on scripted keys and compares the screen, the printed report
 * and the tones with what a typed site should give. Each run queues the dialog's answers and any
 * later keys, then drives the feature until it hands over or wants a key that is not there;
 * stopping short of keys is how a test catches a listing while it is still up. Expected rows are
 * built from the satellite tables, with literal rows in place of computed ones where the figures
 * are known. Keys and printer output live in the headless layer and the screen in the Console, so
 * a test that runs the feature afresh resets both.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "console/headless.h"
#include "console/keys.h"
#include "lookangles/angle_columns.h"
#include "lookangles/look_angle_math.h"
#include "lookangles/satellite_catalogue.h"
#include "tests/lookangles/drive.h"
#include "tests/support/screen_expect.h"

namespace {

const TypedSite denver{"DENVER", "CO", {"40", "0", "0", "100", "0", "0", "10"}};
const TypedSite anchorage{"ANCHORAGE", "AK", {"60", "0", "0", "150", "0", "0", "-3"}};

// Angle texts of a satellite for a typed site, for the rows whose values no
// example gives; the arithmetic has its own tests.
LookAngles angles_for(const TypedSite& typed, float satellite) {
  // Index 0 to 2 is the latitude, 3 to 5 the longitude and 6 the declination, in the order the
  // prompts take them.
  auto number = [&](int i) { return text_to_number(typed.numbers[i]); };
  const float latitude = angle_from_dms(number(0), number(1), number(2));
  const float longitude = angle_from_dms(number(3), number(4), number(5));
  // The site's longitude goes in twice, in radians and in degrees, and the declination stays in
  // degrees as typed.
  return compute_look_angles(satellite,
                             {degrees_to_radians(latitude), degrees_to_radians(longitude), longitude, number(6)});
}

// A listing or report row: long text, name, then the three angles with two
// blanks between them. Literal rows override, keyed by longitude.
std::string satellite_row(const TypedSite& site, const SatelliteEntry& entry, bool report,
                          const std::map<float, std::string>& literal) {
  // The key is matched as an exact float, so a literal whose longitude is not in the table is
  // silently never used. Only literal rows hold figures that do not come from compute_look_angles
  // and angle_columns; the computed ones mainly check layout and order.
  const auto found = literal.find(entry.longitude_west);
  if (found != literal.end()) return found->second;
  const LookAngles a = angles_for(site, entry.longitude_west);
  return std::string(report ? entry.report_long_text : entry.screen_long_text) +
         std::string(report ? entry.report_name : entry.screen_name) + angle_columns(a).elevation + "  " +
         angle_columns(a).true_azimuth + "  " + angle_columns(a).magnetic_azimuth;
}

// The fixed rows, the footer on row 24 and the eleven rows of satellites.
ScreenRows listing_screen(const TypedSite& site, const Catalogue& table, const std::map<float, std::string>& literal,
                          ScreenRows fixed, const std::string& footer) {
  ScreenRows rows = std::move(fixed);
  // The table runs down the left half and then down the right: row 9 pairs entries 0 and 11, row
  // 19 pairs entries 10 and 21. In the C band, row 9 therefore shows 69 beside 111.1.
  for (int k = 0; k < 11; ++k) {
    rows.push_back({9 + k, two_halves(satellite_row(site, table[k], false, literal),
                                      satellite_row(site, table[k + 11], false, literal))});
  }
  rows.push_back({24, footer});
  return rows;
}

const std::string heading_top = " SAT    SAT   ELEV      AZ      AZ";
const std::string arrows = "                               <------ | ------>";

// The 10 at the end of row 7 is the typed declination, with a blank where a negative number has
// its minus sign.
const ScreenRows denver_fixed = {
    {1, "Your location : DENVER, CO"},
    {3, "                LATITUDE      40  DEGREES    0  MINUTES    0  SECONDS"},
    {4, "                LONGITUDE    100  DEGREES    0  MINUTES    0  SECONDS"},
    {6, two_halves(heading_top, heading_top)},
    {7, two_halves(" LONG   NAME  ANGLE    TRUE     MAG 10", " LONG   NAME  ANGLE    TRUE     MAG 10")},
    {8, arrows},
    {22, "                     Dish OFFSET adjustment =  6.3  degrees"},
};
const std::string c_footer = "         THESE ARE THE C BAND SATELLITES  ------  PRESS ANY KEY TO CONT.";
const std::string ku_footer = "          THESE ARE THE KU BAND SATELLITES ------ PRESS ANY KEY TO CONT.";

// The last column is the true azimuth plus the declination, here 136.93 + 10 = 146.93. Slots 69
// and 137 are the first and last of the band, so they also fix the top left and bottom right
// corners of the listing.
const std::map<float, std::string> denver_c_literal = {
    {69, "  69    S 2   33.824   136.93   146.93"},
    {101, " 101    S-4   43.712   181.55   191.55"},
    {137, " 137    C-1   30.208   229.53   239.53"},
};
// The angles depend on the slot and not on the band, so they repeat the C-band figures, but slot
// 69 is written "S-2" here. There is no row for 137 because this band ends at 128.
const std::map<float, std::string> denver_ku_literal = {
    {69, "  69    S-2   33.824   136.93   146.93"},
    {101, " 101    S-4   43.712   181.55   191.55"},
};

// Gives each test a cleared headless layer and a new Console. SetUp runs once per test, so a test
// that calls run again for a fresh start has to repeat both resets itself, or old keys, output and
// screen contents would carry over.
class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
  // The dialog with the given answers, then the keys after the site.
  FeatureEnd run(const std::string& printer, const std::string& band, const TypedSite& site,
                 const std::vector<std::string>& after = {}) {
    // The site's keys go into the queue before the later ones, because the feature reads them in
    // the order they were pushed.
    type_dialog(printer, band, site);
    headless::push_keys(after);
    return drive(con);
  }
  Console con;
};

TEST_F(ListingTest, WholeCBandScreen) {
  // No key follows the site, so the run stops at the footer with the C-band listing still on the
  // screen.
  run("1", "3", denver);
  EXPECT_TRUE(
      screen_is(con.screen, listing_screen(denver, c_band_catalogue, denver_c_literal, denver_fixed, c_footer)));
  for (int row : {6, 7, 8, 22}) EXPECT_TRUE(row_has_attribute(con.screen, row, bright, 2, 4)) << row;
  EXPECT_TRUE(row_has_attribute(con.screen, 24, bright, 8, 72));
  for (int row : {1, 3, 4, 9, 19}) EXPECT_TRUE(row_has_attribute(con.screen, row, normal)) << row;
}

// The Ku-band screen comes after a key at the C-band footer.
TEST_F(ListingTest, WholeKuBandScreenAfterTheCBand) {
  // The one blank leaves the C-band listing; with none left for the Ku-band footer, that listing
  // stays up.
  run("1", "3", denver, {" "});
  EXPECT_TRUE(
      screen_is(con.screen, listing_screen(denver, ku_band_catalogue, denver_ku_literal, denver_fixed, ku_footer)));
}

TEST_F(ListingTest, NoLookAngleRowsAndTheFarSite) {
  // A declination of -3 puts its minus sign where a positive number has a blank, so "MAG-3" has no
  // gap.
  const ScreenRows fixed = {
      {1, "Your location : ANCHORAGE, AK"},
      {3, "                LATITUDE      60  DEGREES    0  MINUTES    0  SECONDS"},
      {4, "                LONGITUDE    150  DEGREES    0  MINUTES    0  SECONDS"},
      {6, two_halves(heading_top, heading_top)},
      {7, two_halves(" LONG   NAME  ANGLE    TRUE     MAG-3", " LONG   NAME  ANGLE    TRUE     MAG-3")},
      {8, arrows},
      {22, "                     Dish OFFSET adjustment =  8.2  degrees"},
  };
  // Seen from longitude 150, slot 74 is 76 degrees away and has no look angle, while slot 82, 68
  // degrees away, is just 2.1016 degrees up. The negative declination lowers the azimuth: 109.28 -
  // 3 = 106.28.
  const std::map<float, std::string> c_literal = {
      {69, "  69    S 2      NO    LOOK    ANGLE"},
      {72, "  72    F-2      NO    LOOK    ANGLE"},
      {74, "  74    G-2      NO    LOOK    ANGLE"},
      {82, "  82    F-4   2.1016   109.28   106.28"},
  };
  run("2", "1", anchorage);
  EXPECT_TRUE(screen_is(con.screen, listing_screen(anchorage, c_band_catalogue, c_literal, fixed, c_footer)));

  headless::reset();
  con = Console{};
  run("2", "2", anchorage);
  const std::map<float, std::string> ku_literal = {{69, "  69    S-2      NO    LOOK    ANGLE"}};
  EXPECT_TRUE(screen_is(con.screen, listing_screen(anchorage, ku_band_catalogue, ku_literal, fixed, ku_footer)));
  for (const SatelliteEntry& entry : ku_band_catalogue) {
    // satellite_row does not look at has_look_angle itself, so a slot without one needs a literal
    // row. This shows that 69 is the only such slot in the Ku band and that one literal is enough.
    if (entry.longitude_west > 69) {
      EXPECT_TRUE(angles_for(anchorage, entry.longitude_west).has_look_angle);
    }
  }
  // With printer answer 2 the printer must not even be opened, which an empty output alone would
  // not show.
  EXPECT_FALSE(headless::printer_opened());
  EXPECT_TRUE(headless::printer_bytes().empty());
}

// Row 24 after each key: which listing is up, and then the help menu.
TEST_F(ListingTest, BandChoiceDecidesTheListings) {
  const std::string help_title = "                     S A T E L L I T E     H E L P    M E N U";
  struct Case {
    const char* band;
    std::vector<std::string> row24_then_title;  // row 24 of each listing, then the help title
  };
  const Case cases[] = {
      {"1", {c_footer, help_title}},
      {"2", {ku_footer, help_title}},
      {"3", {c_footer, ku_footer, help_title}},
  };
  for (const Case& c : cases) {
    // Each count of keys is a run from the very start. Band answer 3 takes three runs: no key
    // leaves the C-band listing up, one key the Ku-band listing, and two keys the help menu.
    for (std::size_t keys = 0; keys < c.row24_then_title.size(); ++keys) {
      headless::reset();
      con = Console{};
      run("2", c.band, denver, std::vector<std::string>(keys, " "));
      const bool help = keys + 1 == c.row24_then_title.size();
      // The help title stands on row 2 and the footers on row 24, so the row to read depends on
      // which screen is expected.
      EXPECT_EQ(row_text(con.screen, help ? 2 : 24), padded(c.row24_then_title[keys]))
          << "band " << c.band << " after " << keys << " keys";
    }
  }
}

// A declination too wide for the right heading wraps to row 8, under the arrows.
TEST_F(ListingTest, DeclinationInTheRightHeadingFitsOrIsCovered) {
  struct Case {
    const char* declination;
    const char *left, *right;
  };
  // The heading takes 35 characters up to "MAG", so the right half has 5 columns left on the
  // 80-column row. " 10" needs three and stays. " 12.5" and "-24.9" would need all five and are
  // expected to be gone from the right half, though the left half shows them in full.
  const Case cases[] = {
      {"10", " LONG   NAME  ANGLE    TRUE     MAG 10", " LONG   NAME  ANGLE    TRUE     MAG 10"},
      {"-3", " LONG   NAME  ANGLE    TRUE     MAG-3", " LONG   NAME  ANGLE    TRUE     MAG-3"},
      {"12.5", " LONG   NAME  ANGLE    TRUE     MAG 12.5", " LONG   NAME  ANGLE    TRUE     MAG"},
      {"-24.9", " LONG   NAME  ANGLE    TRUE     MAG-24.9", " LONG   NAME  ANGLE    TRUE     MAG"},
      {"0", " LONG   NAME  ANGLE    TRUE     MAG 0", " LONG   NAME  ANGLE    TRUE     MAG 0"},
  };
  for (const Case& c : cases) {
    headless::reset();
    con = Console{};
    TypedSite site = denver;
    site.numbers[6] = c.declination;
    run("2", "1", site);
    EXPECT_EQ(row_text(con.screen, 7), padded(two_halves(c.left, c.right))) << c.declination;
    // The whole row is compared, so the blanks in front of the arrows must have replaced any
    // digits that wrapped to its start.
    EXPECT_EQ(row_text(con.screen, 8), padded(arrows)) << c.declination;
    EXPECT_EQ(row_text(con.screen, 6), padded(two_halves(heading_top, heading_top)));
  }
}

// The picture rounds the typed degrees; the report and the offset use them as typed.
TEST_F(ListingTest, FractionalLatitudeRoundsOnScreenOnly) {
  // 33.6 degrees shows as 34 on the screen but stays 33.6 in the report. Longitude 84 degrees 23
  // minutes has no fraction to round.
  run("1", "2", {"X", "Y", {"33.6", "0", "0", "84", "23", "0", "-3"}});
  EXPECT_EQ(row_text(con.screen, 3), padded("                LATITUDE      34  DEGREES    0  MINUTES    0  SECONDS"));
  EXPECT_EQ(row_text(con.screen, 4), padded("                LONGITUDE     84  DEGREES   23  MINUTES    0  SECONDS"));
  EXPECT_EQ(row_text(con.screen, 22), padded("                     Dish OFFSET adjustment =  0  degrees"));
  const std::string& report = headless::printer_bytes();
  EXPECT_NE(report.find("LATITUDE   33.6  DEGREES  0  MIN.  0  SEC.\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Dish OFFSET adjustment =  0  degrees\r\n"), std::string::npos) << report;
  // Band 2 alone: the header's four empty lines, then two more and the Ku block.
  const std::size_t time_line = report.find("TIME   ");
  ASSERT_NE(time_line, std::string::npos) << report;
  // The 2 steps over the carriage return and line feed that end the time line, so the comparison
  // starts with the first empty line.
  const std::size_t after_time = report.find("\r\n", time_line) + 2;
  const std::string ku_after_header =
      "\r\n\r\n\r\n\r\n\r\n\r\n      **************************\r\n"
      "      *  KU  BAND  SATELLITES  *\r\n";
  EXPECT_EQ(report.substr(after_time, ku_after_header.size()), ku_after_header) << report;
  EXPECT_EQ(report.find("C  BAND"), std::string::npos);
}

std::string report_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST_F(ListingTest, WholeReportForBothBands) {
  // The Ku lines must wait for the key at the C-band footer.
  run("1", "3", denver);
  // Kept as a copy, since the reset below starts the output afresh for the second run.
  const std::string before_key = headless::printer_bytes();
  EXPECT_EQ(before_key.find("KU  BAND"), std::string::npos);
  // Slot 137 is the last of its band, so finding its row shows that the whole C block is printed
  // before the footer waits for a key.
  EXPECT_NE(before_key.find(" 137    C-1   30.208   229.53   239.53\r\n"), std::string::npos);

  headless::reset();
  con = Console{};
  // The two blanks leave the C-band and the Ku-band listing, and "2" at the help menu hands over
  // to the main menu.
  ASSERT_EQ(run("1", "3", denver, {" ", " ", "2"}), handed_over(Handover::main_menu));

  // The report is compared byte for byte, so blanks at the end of a line count, such as the one
  // after "MAG 10".
  std::vector<std::string> lines = {"SATELLITE LOOK ANGLES",
                                    "",
                                    "",
                                    "EARTH STATION LOCATION ",
                                    "",
                                    "DENVER, CO",
                                    "",
                                    "",
                                    "LATITUDE   40  DEGREES  0  MIN.  0  SEC.",
                                    "LONGITUDE  100  DEGREES  0  MIN.  0  SEC.",
                                    "",
                                    "MAGNETIC DECLINATION IS  10  DEGREES",
                                    "",
                                    "",
                                    "Dish OFFSET adjustment =  6.3  degrees",
                                    "",
                                    "",
                                    "DATE   07-04-1991",
                                    "TIME   (time)",
                                    "",
                                    "",
                                    "",
                                    "",
                                    "      *************************",
                                    "      *  C  BAND  SATELLITES  *",
                                    "      *************************",
                                    "",
                                    " SAT    SAT   ELEV      AZ      AZ  ",
                                    " LONG   NAME  ANGLE    TRUE     MAG 10 "};
  // The screen's literals cannot serve here: for slot 69 the report has one leading blank fewer
  // and the name "S-2" in place of "S 2".
  const std::map<float, std::string> c_literal = {
      {69, " 69     S-2   33.824   136.93   146.93"},
      {101, " 101    S-4   43.712   181.55   191.55"},
      {137, " 137    C-1   30.208   229.53   239.53"},
  };
  for (const SatelliteEntry& entry : c_band_catalogue) lines.push_back(satellite_row(denver, entry, true, c_literal));
  for (const char* line : {"", "", "      **************************", "      *  KU  BAND  SATELLITES  *",
                           "      **************************", "", " SAT    SAT   ELEV      AZ      AZ  ",
                           " LONG   NAME  ANGLE    TRUE     MAG 10 "}) {
    lines.push_back(line);
  }
  const std::map<float, std::string> ku_literal = {
      {69, " 69     S-2   33.824   136.93   146.93"},
      {101, " 101    S-4   43.712   181.55   191.55"},
  };
  for (const SatelliteEntry& entry : ku_band_catalogue) lines.push_back(satellite_row(denver, entry, true, ku_literal));

  // The time is the clock's when the header goes out: a few clicks after 10:00:00.
  std::string report = headless::printer_bytes();
  const std::size_t time_at = report.find("TIME   ");
  ASSERT_NE(time_at, std::string::npos);
  // "TIME   " is 7 characters long and hh:mm:ss is 8. The time can differ by a few seconds between
  // runs, so it is checked by pattern and then swapped for the fixed text that the expected lines
  // hold.
  const std::string time = report.substr(time_at + 7, 8);
  EXPECT_TRUE(std::regex_match(time, std::regex("10:00:0[0-5]"))) << time;
  report.replace(time_at + 7, 8, "(time)");
  EXPECT_EQ(report, report_lines(lines));
}

TEST_F(ListingTest, HelpMenuScreenAndAnswers) {
  run("2", "1", denver, {" "});
  EXPECT_TRUE(screen_is(con.screen, {
                                        {2, "                     S A T E L L I T E     H E L P    M E N U"},
                                        {8, "                              1 = NEW SITE LOCATION"},
                                        {10, "                              2 = MAIN MENU"},
                                        {12, "                              3 = EXIT TO DOS"},
                                        {20, "                            PLEASE ENTER YOUR SELECTION"},
                                    }));
  struct Case {
    std::vector<std::string> keys;
    FeatureEnd end;
    int wrong_keys;
  };
  // An arrow key is one key and must be refused once, so "a" and the down arrow together make 2
  // wrong keys before "3" is accepted.
  const Case cases[] = {
      {{"2"}, handed_over(Handover::main_menu), 0},
      {{"3"}, handed_over(Handover::exit_screen), 0},
      {{"4", "2"}, handed_over(Handover::main_menu), 1},
      {{"a", extended_key(scan_down), "3"}, handed_over(Handover::exit_screen), 2},
  };
  for (const Case& c : cases) {
    headless::reset();
    con = Console{};
    // The blank leaves the only listing, as band answer 1 shows no Ku-band screen; the keys after
    // it all go to the help menu.
    std::vector<std::string> after = {" "};
    after.insert(after.end(), c.keys.begin(), c.keys.end());
    EXPECT_EQ(run("2", "1", denver, after), c.end) << c.keys.front();
    // 15 clicks to the listing, the help menu's, then for each wrong key the
    // sweep, the refusal tone and the menu's click again.
    EXPECT_EQ(tone_story(), story({times(16, "click"), times(c.wrong_keys, "sweep refusal click")})) << c.keys.front();
  }
}

// After a wrong key: the sweep, then the refusal tone, then the menu's click.
TEST_F(ListingTest, HelpMenuRefusalToneFollowsTheWrongResponse) {
  run("2", "1", denver, {" ", "7"});
  // Nothing follows the "7", so the last click shows that the menu went back to waiting for an
  // answer. The 16 clicks before it are the 15 up to the listing and the menu's first.
  EXPECT_EQ(tone_story(), story({times(16, "click"), "sweep refusal click"}));
}

// Answer 1 starts over at the printer question, and the new run keeps
// nothing of the old one: its printer choice 2 prints nothing more.
TEST_F(ListingTest, NewSiteStartsAgainFromNothing) {
  run("1", "1", denver, {" ", "1"});
  // The keys end with the answer 1, so the new run stops at its first question with its title on
  // row 6, and row 1 no longer shows the old location.
  EXPECT_EQ(row_text(con.screen, 6), padded("                            *   FINDING SATELLITES    *"));
  EXPECT_EQ(row_text(con.screen, 1), padded(""));

  headless::reset();
  con = Console{};
  // Both dialogs are queued ahead, because a single call of drive runs through the first site, the
  // help menu and the second site.
  type_dialog("1", "1", denver);
  headless::push_keys({" ", "1"});
  type_dialog("2", "2", anchorage);
  headless::push_keys({" ", "2"});
  ASSERT_EQ(drive(con), handed_over(Handover::main_menu));
  // There is no reset between the two sites, so this holds the output of both. Denver's report
  // must be there, while Anchorage, run with printer answer 2 and the Ku band, must leave no
  // trace.
  const std::string& report = headless::printer_bytes();
  EXPECT_NE(report.find("DENVER, CO\r\n"), std::string::npos);
  EXPECT_EQ(report.find("ANCHORAGE"), std::string::npos);
  EXPECT_EQ(report.find("KU  BAND"), std::string::npos);
}

}  // namespace

// Today's sky in the full-screen look angles, on the headless platform: the
// found place, the pick list, the declination prompt with the model's value,
// the listing's pages and the report, and the maps of the day. The angles of
// the listings are checked against skyvane5 angles for the same site and day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_io.h"
#include "cli/skyvane_commands.h"
#include "console/console.h"
#include "console/headless.h"
#include "console/keys.h"
#include "lookangles/look_angles.h"
#include "lookangles/today_catalogue.h"
#include "shell/patterns.h"
#include "skyvane5/main_menu.h"
#include "skyvane5/start_settings.h"
#include "tests/support/feature_end.h"
#include "tests/support/screen_expect.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tone_story.h"

namespace {

// A catalogue of the user's own, so that the listings do not depend on the
// installed one: 13 C-band satellites above Denver's horizon (in no order),
// one of the Ku band only and one below the horizon.
constexpr const char* arc_catalogue =
    "# Source: a test arc of the sky\n"
    "# Date: 2025-06-01\n"
    "97.0W  C  Arc Ninety-Seven\n"
    "45.0W  C  Arc Forty-Five\n"
    "101.0W C  Arc One-Oh-One\n"
    "20.0E  C  Below The Horizon\n"
    "50.0W  C  Arc Fifty\n"
    "55.5W  C  Arc Fifty-Five\n"
    "103.0W Ku Arc Ku Only\n"
    "60.0W  C  Arc Sixty\n"
    "65.0W  C  Arc Sixty-Five\n"
    "70.0W  C  Arc Seventy\n"
    "75.0W  C  Arc Seventy-Five\n"
    "80.0W  C  Arc Eighty\n"
    "85.0W  C  Arc Eighty-Five\n"
    "87.0W  C  Arc Eighty-Seven\n"
    "91.0W  C  Arc Ninety-One\n";

class TodayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::reset();
    headless::set_time_of_day({2026, 12, 25, 10, 0, 0, 0});
    ASSERT_FALSE(folder.path.empty());
    config = folder.path.string();
    folder.write("skyvane/satellites.txt", arc_catalogue);
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    saved_config = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    settings.today = true;
  }
  void TearDown() override {
    if (saved_config) {
      setenv("XDG_CONFIG_HOME", saved_config->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  // Runs the feature from its start; a run that waits for a key the script
  // has not got unwinds, so each stage is typed again from a fresh machine.
  FeatureEnd run_feature() {
    set_normal(con);
    return run_until_keys_run_out([&] { return run_look_angles(con, settings); });
  }
  void fresh_machine() {
    headless::reset();
    headless::set_time_of_day({2026, 12, 25, 10, 0, 0, 0});
    con = Console{};
  }
  // Printer, band, the two offers, city and state.
  void type_start(const std::string& printer, const std::string& band, const std::string& city,
                  const std::string& state) {
    headless::push_keys({printer, band, "N", "N"});
    headless::type_line(city);
    headless::type_line(state);
  }

  Console con;
  Settings settings;
  TempFolder folder{"skyvane-today"};
  std::string config;
  std::optional<std::string> saved_config;
};

const ScreenRows denver_found = {
    {8, "                            P L A C E    F O U N D"},
    {10, "                    PLACE        Denver, Colorado"},
    {11, "                    COUNTY       Denver"},
    {12, "                    LATITUDE      39 DEG 44 MIN 21 SEC NORTH"},
    {13, "                    LONGITUDE    104 DEG 59 MIN  5 SEC WEST"},
    {14, "                    DECLINATION  -7.5 DEGREES"},
    {16, "                                       [Y]es use these"},
    {18, "                                       [N]o type them"},
    {20, "                 The declination is IGRF-14's at the place on 12-25-2026,"},
    {21, "                 + EAST  - WEST of the map's zero line, as the dialog takes it."},
};

TEST_F(TodayTest, OnePlaceFoundIsOfferedWithTheModelsDeclination) {
  // Typed as a person might: lower case, the state by its name.
  type_start("2", "1", "denver", "colorado");
  EXPECT_TRUE(run_feature().waiting());
  EXPECT_TRUE(screen_is(con.screen, denver_found));
  EXPECT_TRUE(row_has_attribute(con.screen, 8, bright, 29, 50));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, 41, 41));
  EXPECT_TRUE(row_has_attribute(con.screen, 18, bright, 41, 41));
  EXPECT_TRUE(row_has_attribute(con.screen, 13, normal));
}

TEST_F(TodayTest, WrongKeysAtTheFoundPlaceAreTheWrongResponse) {
  type_start("2", "1", "DENVER", "CO");
  headless::push_keys({"1", "x", extended_key(scan_left)});
  EXPECT_TRUE(run_feature().waiting());
  // Printer and band questions, the two offers (the first clicks twice), the
  // entry screen, its two typed lines, the found place and each wrong key.
  EXPECT_EQ(tone_story(), story({"click click click click click click click click click", times(3, "sweep click")}));
  EXPECT_TRUE(screen_is(con.screen, denver_found));
}

TEST_F(TodayTest, NoAtTheFoundPlaceAsksTheSpecifiedQuestions) {
  type_start("2", "1", "denver", "co");
  headless::push_key("n");
  EXPECT_TRUE(run_feature().waiting());
  EXPECT_TRUE(screen_is(con.screen, {{1, "                         E N T E R     Y O U R    L O C A T I O N"},
                                     {3, "   CITY denver"},
                                     {5, "   STATE co"},
                                     {7, "   SITE LATITUDE DEGREES ( 0 to 80  NORTH/SOUTH) "}}));
}

TEST_F(TodayTest, SeveralPlacesAreAPickList) {
  type_start("2", "1", "Burbank", "California");
  EXPECT_TRUE(run_feature().waiting());
  const ScreenRows pick_list = {
      {8, "                          P L A C E S    F O U N D"},
      {10, "                    Which of these places is yours?"},
      {12, "                1 = Burbank                Los Angeles  34 10 51 N  118 18 32 W"},
      {13, "                2 = Burbank                Santa Clara  37 19 24 N  121 55 54 W"},
      {22, "                N = none of these: type them"},
      {24, "                            PLEASE ENTER YOUR SELECTION"},
  };
  EXPECT_TRUE(screen_is(con.screen, pick_list));
  EXPECT_TRUE(row_has_attribute(con.screen, 12, bright, 17, 17));
  // A number not on the list is the wrong response; 2 offers the second.
  fresh_machine();
  type_start("2", "1", "Burbank", "California");
  headless::push_keys({"3", "2"});
  EXPECT_TRUE(run_feature().waiting());
  EXPECT_EQ(tone_story().substr(tone_story().size() - std::string("sweep click click").size()), "sweep click click");
  EXPECT_NE(row_text(con.screen, 10).find("PLACE        Burbank, California"), std::string::npos);
  EXPECT_EQ(row_text(con.screen, 11), padded("                    COUNTY       Santa Clara"));
  EXPECT_EQ(row_text(con.screen, 12), padded("                    LATITUDE      37 DEG 19 MIN 24 SEC NORTH"));
}

TEST_F(TodayTest, NoneFoundOrAnUnknownStateAsksTheQuestionsAtOnce) {
  for (const char* state : {"CO", "Atlantis"}) {
    fresh_machine();
    type_start("2", "1", state == std::string("CO") ? "Nowhere Springs" : "Denver", state);
    EXPECT_TRUE(run_feature().waiting());
    EXPECT_EQ(row_text(con.screen, 7), padded("   SITE LATITUDE DEGREES ( 0 to 80  NORTH/SOUTH) ")) << state;
    EXPECT_EQ(row_text(con.screen, 5), padded(std::string("   STATE ") + state)) << state;
  }
}

// A typed site: the prompt offers the model's value (Seattle's on that day),
// which an empty answer takes and a typed one overrides.
TEST_F(TodayTest, TheDeclinationPromptOffersTheModelsValue) {
  type_start("2", "1", "Seattle", "XX");
  for (const char* number : {"47", "36", "23", "122", "19", "56"}) headless::type_line(number);
  EXPECT_TRUE(run_feature().waiting());
  EXPECT_EQ(row_text(con.screen, 21), padded("   MAGNETIC DECLINATION ( + EAST  - WEST ) [-14.9] "));
  fresh_machine();
  type_start("2", "1", "Seattle", "XX");
  for (const char* number : {"47", "36", "23", "122", "19", "56", ""}) headless::type_line(number);
  EXPECT_TRUE(run_feature().waiting());
  EXPECT_EQ(row_text(con.screen, 8), padded("   WGS-84 ANGLES ON 12-25-2026    DECLINATION -14.9 (IGRF-14)"));

  fresh_machine();
  type_start("2", "1", "Seattle", "XX");
  for (const char* number : {"47", "36", "23", "122", "19", "56", "30", "-3"}) headless::type_line(number);
  EXPECT_TRUE(run_feature().waiting());
  // 30 is out of range as always; -3 stands.
  EXPECT_EQ(row_text(con.screen, 8), padded("   WGS-84 ANGLES ON 12-25-2026    DECLINATION -3.0 (TYPED)"));
}

// A model file named in the settings file reaches the prompt through the
// main menu. The file is a tilted dipole: at 0 N 0 W, on the equator, its
// north component is -g(1,0) = 30000 nT and its east one -h(1,1) = -3000 nT,
// so the declination is atan(-0.1) = 5.71 degrees west, +5.7 in the dialog's
// sign; IGRF-14 has some 4 degrees west there. Its own name is cut to the
// screen's 13 characters, the letter the screen has not shown as "?".
TEST_F(TodayTest, AModelFileInTheSettingsGivesThePromptsDeclination) {
  const std::string model = folder.write("dipole.cof",
                                         "2025.0 Dip\xC3\xB4le-tilted-2025 01/01/2025\n"
                                         "1 0 -30000.0 0.0 0.0 0.0\n"
                                         "1 1 0.0 3000.0 0.0 0.0\n");
  const std::string path = folder.write("skyvane/skyvane.conf", "today = yes\nmodel = " + model + "\n");
  const SettingsReading file = load_settings(path);
  ASSERT_FALSE(file.problem);
  const StartModel start = start_model(file);
  ASSERT_FALSE(start.problem) << start.problem->message;
  const auto run_menu = [&](const std::vector<std::string>& numbers) {
    fresh_machine();
    headless::push_key("6");
    type_start("2", "1", "Nowhere", "XX");
    for (const std::string& number : numbers) headless::type_line(number);
    return run_until_keys_run_out([&] { run_main_menu(con, file.settings, start.model); });
  };
  EXPECT_TRUE(run_menu({"0", "0", "0", "0", "0", "0"}).waiting());
  EXPECT_EQ(row_text(con.screen, 21), padded("   MAGNETIC DECLINATION ( + EAST  - WEST ) [+5.7] "));
  EXPECT_TRUE(run_menu({"0", "0", "0", "0", "0", "0", ""}).waiting());
  EXPECT_EQ(row_text(con.screen, 8), padded("   WGS-84 ANGLES ON 12-25-2026    DECLINATION +5.7 (Dip?le-tilted)"));

  // A found place names it in the line beneath, within the row.
  fresh_machine();
  headless::push_key("6");
  type_start("2", "1", "denver", "colorado");
  EXPECT_TRUE(run_until_keys_run_out([&] { run_main_menu(con, file.settings, start.model); }).waiting());
  EXPECT_EQ(row_text(con.screen, 20),
            padded("                 The declination is Dip?le-tilted's at the place on 12-25-2026,"));
}

struct CliRow {
  std::string name;
  double longitude, elevation, azimuth_true, azimuth_magnetic, skew;
};

// skyvane5 angles for Denver's place in the state file on the same day, with
// the declination the dialog took (7.5 east is -7.5 in the dialog's sign).
std::vector<CliRow> cli_rows(const std::string& config, const std::string& band) {
  std::vector<std::string> words = {"skyvane5",      "angles",     "--lat",       "39:44:21N",
                                    "--lon",         "104:59:05W", "--date",      "2026-12-25",
                                    "--declination", "7.5",        "--catalogue", config + "/skyvane/satellites.txt",
                                    "--band",        band,         "--format",    "csv"};
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  std::ostringstream out, err;
  CommandIo io{.out = out,
               .err = err,
               .program = "skyvane5",
               .data_folder = SKYVANE_SOURCE_DATA,
               .config_home = std::nullopt,
               .today = {2026, 12, 25},
               .local_offset = nullptr};
  EXPECT_EQ(run_skyvane_command_line(std::span<char* const>(args.data(), args.size()), io), 0) << err.str();
  std::vector<CliRow> rows;
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::stringstream parts(line);
    for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
    if (fields.size() < 8 || fields[7] != "true") continue;  // visible only
    rows.push_back({fields[0], std::stod(fields[1]), std::stod(fields[3]), std::stod(fields[4]), std::stod(fields[5]),
                    std::stod(fields[6])});
  }
  return rows;
}

// A row as the listing writes it: slot, name, band, elevation, true and
// magnetic azimuth and skew.
std::string listing_row(const CliRow& row, const std::string& band) {
  char text[128];
  std::snprintf(text, sizeof text, "%6.1f%c  %-25s %-5s%7.2f  %7.2f  %7.2f  %7.2f", std::abs(row.longitude),
                row.longitude < 0 ? 'W' : 'E', row.name.c_str(), band.c_str(), row.elevation, row.azimuth_true,
                row.azimuth_magnetic, row.skew);
  return text;
}

TEST_F(TodayTest, ListingPagesOfTodaysSatellitesEastToWest) {
  std::vector<CliRow> expected = cli_rows(config, "c");
  ASSERT_EQ(expected.size(), 13u);
  // East to west across the sky: the slots from 45W to 101W.
  std::sort(expected.begin(), expected.end(),
            [](const CliRow& a, const CliRow& b) { return a.longitude > b.longitude; });
  type_start("1", "1", "denver", "co");
  headless::push_key("Y");
  EXPECT_TRUE(run_feature().waiting());
  ScreenRows page = {
      {1, "Your location : denver, co"},
      {3, "                LATITUDE      39  DEGREES   44  MINUTES   21  SECONDS"},
      {4, "                LONGITUDE    104  DEGREES   59  MINUTES    5  SECONDS"},
      {6, "   SLOT  SATELLITE                 BAND    ELEV       AZ       AZ     SKEW"},
      {7, "                                          ANGLE     TRUE      MAG      LNB"},
      {8, "   WGS-84 ANGLES ON 12-25-2026    DECLINATION -7.5 (IGRF-14)"},
      {22, "                     Dish OFFSET adjustment =  6.2  degrees"},
      {24, "         C BAND 1-11 OF 13                 PRESS ANY KEY TO CONT."},
  };
  for (int i = 0; i < 11; ++i) page.push_back({9 + i, listing_row(expected[std::size_t(i)], "C")});
  EXPECT_TRUE(screen_is(con.screen, page));
  EXPECT_TRUE(row_has_attribute(con.screen, 6, bright, 1, 74));
  EXPECT_TRUE(row_has_attribute(con.screen, 9, normal, 1, 74));
  EXPECT_TRUE(row_has_attribute(con.screen, 24, bright, 8, 65));  // the footer, blanks and all

  // The last page, then back a page, then on to the help menu.
  const auto after = [&](const std::vector<std::string>& keys) {
    fresh_machine();
    type_start("1", "1", "denver", "co");
    headless::push_key("Y");
    headless::push_keys(keys);
    EXPECT_TRUE(run_feature().waiting());
  };
  after({" "});
  ScreenRows last = {page[0], page[1], page[2], page[3], page[4], page[5], page[6]};
  last.push_back({9, listing_row(expected[11], "C")});
  last.push_back({10, listing_row(expected[12], "C")});
  last.push_back({24, "         C BAND 12-13 OF 13  [B]ACK A PAGE  PRESS ANY KEY TO CONT."});
  EXPECT_TRUE(screen_is(con.screen, last));
  after({" ", "b"});
  EXPECT_TRUE(screen_is(con.screen, page));
  // Any other key goes on; Page Up goes back too.
  after({" ", "b", extended_key(scan_down), extended_key(scan_page_up)});
  EXPECT_TRUE(screen_is(con.screen, page));
  after({" ", "b", "\r", "\r"});
  EXPECT_EQ(row_text(con.screen, 2), padded("                     S A T E L L I T E     H E L P    M E N U"));

  // The report: every row, the day, the catalogue, the declination's source
  // and the ellipsoid.
  const std::string& report = headless::printer_bytes();
  for (const char* line : {"MAGNETIC DECLINATION IS -7.5  DEGREES\r\n", "DATE   12-25-2026\r\n",
                           "ANGLES       WGS-84 ELLIPSOID, MAGNETIC AZ = TRUE AZ + DECLINATION\r\n",
                           "DECLINATION  IGRF-14 AT THE SITE ON 12-25-2026\r\n",
                           "CATALOGUE    OF 2025-06-01, FROM\r\na test arc of the sky\r\n",
                           "      *  SATELLITES ABOVE THE HORIZON, C BAND  *\r\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << report;
  }
  std::string rows;
  for (const CliRow& row : expected) rows += listing_row(row, "C") + "\r\n";
  EXPECT_NE(report.find(rows), std::string::npos) << report;
  EXPECT_EQ(report.find("Below The Horizon"), std::string::npos);
  EXPECT_EQ(report.find("Ku Only"), std::string::npos);
}

// The printer wraps after its 80th character: a catalogue's long source is
// broken at its blanks, never inside a word, into lines the printer leaves
// whole (an 80th character would add a blank line after its own wrap).
TEST_F(TodayTest, TheReportBreaksALongCatalogueSourceAtItsBlanks) {
  const std::string source =
      "the arc of the sky as a test writes it out, at such length that it runs past the printer's "
      "eighty columns, version 0+test20250601.0123456789-0.1";
  const std::string catalogue = arc_catalogue;
  folder.write("skyvane/satellites.txt", "# Source: " + source + catalogue.substr(catalogue.find('\n')));
  type_start("1", "1", "denver", "co");
  headless::push_key("Y");
  EXPECT_TRUE(run_feature().waiting());
  const std::string& report = headless::printer_bytes();
  const std::string expected =
      "CATALOGUE    OF 2025-06-01, FROM\r\n"
      "the arc of the sky as a test writes it out, at such length that it runs past\r\n"
      "the printer's eighty columns, version 0+test20250601.0123456789-0.1\r\n"
      "\r\n";
  EXPECT_NE(report.find(expected), std::string::npos) << report;
}

TEST_F(TodayTest, BothBandsAreOneListingAndTheEmptyOneSaysSo) {
  type_start("2", "3", "denver", "co");
  headless::push_key("Y");
  EXPECT_TRUE(run_feature().waiting());
  EXPECT_EQ(row_text(con.screen, 24), padded("         C & KU BAND 1-11 OF 14                 PRESS ANY KEY TO CONT."));

  // A site whose sky holds none of them, typed by hand.
  fresh_machine();
  type_start("2", "2", "", "");
  for (const char* number : {"70", "0", "0", "180", "0", "0", "0"}) headless::type_line(number);
  EXPECT_TRUE(run_feature().waiting());
  EXPECT_EQ(row_text(con.screen, 9),
            padded("   NO SATELLITE OF THE CATALOGUE IN THIS BAND IS ABOVE YOUR HORIZON TODAY"));
  EXPECT_EQ(row_text(con.screen, 24), padded("         KU BAND 0-0 OF 0                 PRESS ANY KEY TO CONT."));
}

TEST_F(TodayTest, TheMapsAreOfTheDay) {
  headless::push_keys({"2", "1", "N", "Y"});
  EXPECT_TRUE(run_feature().waiting());
  ASSERT_EQ(headless::children().size(), 1u);
  EXPECT_EQ(headless::children()[0].line, "northdev.exe --date \"$1\"");
  EXPECT_EQ(headless::children()[0].arguments, std::vector<std::string>{"2026-12-25"});

  // The main menu's map; without the setting, the map of 1990 as before.
  for (const bool today : {true, false}) {
    fresh_machine();
    Settings chosen;
    chosen.today = today;
    headless::push_key("4");
    EXPECT_TRUE(run_until_keys_run_out([&] { run_main_menu(con, chosen); }).waiting());
    ASSERT_EQ(headless::children().size(), 1u);
    EXPECT_EQ(headless::children()[0].line, today ? "NORTHDEV.EXE --date \"$1\"" : "NORTHDEV.EXE");
    EXPECT_EQ(headless::children()[0].arguments.size(), today ? 1u : 0u);
  }
}

// The catalogue of today's listings is the one the command line would take;
// one that cannot be read gives the built-in one of 1990 and the first thing
// the command line would have said, its control characters shown as \xHH.
TEST_F(TodayTest, CatalogueFromTheUsersFileOrThe1990OneWithTheReason) {
  const std::string user = config + "/skyvane/satellites.txt";
  struct Case {
    const char* what;
    std::string text;
    std::string source, date, problem;
  };
  const Case cases[] = {
      {"a good file", "# Date: 2026-11-30\n97W C One\n", user, "2026-11-30", ""},
      {"its own source", "# Source: the dish shop\n97W C One\n", "the dish shop", "unknown", ""},
      {"a bad line", "97W C One\n98W X Two\n", "built-in 1990", "1990",
       "skyvane5: " + user + ":2: bad band 'X' (C, Ku or C,Ku)"},
      {"a control character", "97\x1bW C One\n", "built-in 1990", "1990",
       "skyvane5: " + user + ":1: bad longitude '97\\x1bW' (97.0W, 61.5E or signed degrees east)"},
  };
  for (const Case& c : cases) {
    std::ofstream(user, std::ios::trunc) << c.text;
    const TodayCatalogue today = load_today_catalogue();
    EXPECT_EQ(today.source, c.source) << c.what;
    EXPECT_EQ(today.date, c.date) << c.what;
    EXPECT_EQ(today.problem, c.problem) << c.what;
    EXPECT_EQ(today.satellites.empty(), false) << c.what;
  }
}

}  // namespace

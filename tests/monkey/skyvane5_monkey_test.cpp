// The main program under a monkey: 100,000 random keys and typed lines, the
// screen checked at every key the program reads.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/screens.h"
#include "skyvane5/main_menu.h"
#include "tests/monkey/monkey.h"

namespace {

using enum ScreenKind;

// Every screen the main program waits on, each told by fixed texts of its
// own (the questions' digits stand between their texts, so only the words
// before them are used). Row 0: the prompt being answered.
const std::vector<KnownScreen> skyvane_screens = {
    {"start screen", {22, "PRESS  ANY  KEY  TO  START  THE  PROGRAM."}, {3, "version 5.0"}},
    {"main menu", {23, "PLEASE ENTER YOUR SELECTION "}, {19, "= FIND THE SATELLITE LOOK ANGLES"}, main_menu},
    {"exit screen", {23, "Press any KEY to exit."}, {4, "Thank you for using SKYVANE5."}},

    {"focal length printer question",
     {16, "DO YOU WANT THE PRINTER  "},
     {7, "FOCAL  LENGTH  AND  F/D RATIO"},
     printer_question},
    {"focal length description", {0, "             Enter your description  "}, {}},
    {"focal length diameter", {0, "             Enter your diameter  "}, {}},
    {"focal length depth", {0, "             Enter your depth  "}, {}},
    {"focal length result", {22, "PRESS ANY KEY TO CONT. "}, {-1, "THE F/D RATIO FOR YOUR DISH IS "}},
    {"focal length help menu", {4, "FOCAL   LENGHT   HELP   MENU"}, {11, "= NEW FOCAL LENGTH & F/D RATIO"}, help_menu},

    {"square pad printer question",
     {16, "DO YOU WANT THE PRINTER  "},
     {7, "CONCRETE  NEEDED  FOR  SQUARE PAD"},
     printer_question},
    {"square pad width", {0, "               ENTER THE WIDTH OF THE FOUNDATION IN INCHES "}, {}},
    {"square pad length", {0, "               ENTER THE LENGTH OF THE FOUNDATION IN INCHES "}, {}},
    {"square pad depth", {0, "               ENTER THE DEPTH OF THE FOUNDATION IN INCHES "}, {}},
    {"square pad help menu", {4, "SQUARE   PAD   HELP   MENU"}, {9, "= NEW CONCRETE VOL. FOR SQUARE PAD"}, help_menu},

    {"pier mount printer question",
     {16, "DO YOU WANT THE PRINTER  "},
     {7, "CONCRETE  NEEDED  FOR  PIER MOUNT"},
     printer_question},
    {"pier mount diameter", {0, "                       ENTER THE DIAMETER ---- IN INCHES "}, {}},
    {"pier mount depth", {0, "                       ENTER THE DEPTH ------- IN INCHES "}, {}},
    {"pier mount help menu", {4, "PIER   MOUNT  HELP  MENU"}, {9, "= NEW PIER MOUNT DESIGN"}, help_menu},

    // The concrete results pause on row 20 below the prompts' answers.
    {"concrete result", {20, "PRESS ANY KEY TO CONT. "}, {}},

    {"look angles printer question", {16, "DO YOU WANT THE PRINTER ----"}, {6, "FINDING SATELLITES"}, printer_question},
    {"band question", {8, "WHICH SATELLITES DO YOU WANT TO PLOT"}, {20, "PLEASE ENTER YOUR SELECTION "}},
    {"look-up offer",
     {8, "L A T I T U D E S    &    L O N G I T U D E S"},
     {11, "Would you like to use the Lat/Long Program?"}},
    {"map offer", {8, "M A G N E T I C    D E V I A T I O N S"}, {11, "Would you like to see a map for deviations?"}},
    {"site city", {0, "   CITY "}, {}},
    {"site state", {0, "   STATE "}, {}},
    {"site latitude", {0, "   SITE LATITUDE DEGREES ( 0 to 80  NORTH/SOUTH) "}, {}},
    {"site longitude", {0, "   SITE LONGITUDE DEGREES ( 0 to 180  EAST/WEST ) "}, {}},
    {"site minutes", {0, "   MINUTES "}, {}},
    {"site seconds", {0, "   SECONDS "}, {}},
    {"site declination", {0, "   MAGNETIC DECLINATION ( + EAST  - WEST ) "}, {}},
    {"C band listing",
     {24, "  THESE ARE THE C BAND SATELLITES  ------  PRESS ANY KEY TO CONT."},
     {1, "Your location : "}},
    {"Ku band listing",
     {24, "   THESE ARE THE KU BAND SATELLITES ------ PRESS ANY KEY TO CONT."},
     {1, "Your location : "}},
    {"satellite help menu", {2, "S A T E L L I T E     H E L P    M E N U"}, {8, "= NEW SITE LOCATION"}, help_menu},
};

// Answers the screens take, and lines that are right, wrong, out of range,
// not numbers, overlong or quoted.
const KeyMix skyvane_mix = {
    {"1", "1", "2", "2", "3", "3", "4", "5", "6", "6", "6", "7", "0", "8", "9", "y", "Y", "n", "N", "N"},
    {"40",
     "0",
     "1",
     "120",
     "15",
     "0.99",
     "-1",
     "-0.5",
     "80.99",
     "81",
     "60.9",
     "61",
     "180.5",
     "181",
     "24.9",
     "-25",
     "3.2 meter S/A",
     "Tulsa",
     "OK",
     "",
     "   ",
     "abc",
     "12abc",
     "1,2",
     "\"Dallas, TX\"",
     "1 2",
     "&H1F",
     "&O17",
     ".5",
     "1E3",
     "1D2",
     "1E39",
     "-1E39",
     "99999999",
     "1e-45",
     "400",
     "0.01",
     "0.005",
     std::string(300, '7'),
     std::string(90, 'x'),
     "- 5",
     "+7",
     "&HFFFFFFFF"}};

const MonkeyRules skyvane_rules = {
    &skyvane_screens,
    {0x07, 0x17, 0x1F},  // 7 on 0 (start), 7 on 1 (normal), 15 on 1 (bright)
    {"NORTHDEV.EXE", "LOCFIND.EXE", "northdev.exe"},
    true,
};

void start_skyvane5(Console& con) {
  clear_screen(con);
  show_start_screen(con);
  run_main_menu(con);
}

constexpr std::size_t monkey_keys = 100000;
constexpr platform::TimeOfDay morning{1991, 7, 4, 10, 0, 0, 0};
// The wrong-response pauses carry the clock over midnight and the year end.
constexpr platform::TimeOfDay new_years_eve{1991, 12, 31, 23, 58, 30, 47};

struct SkyvaneMonkey : ::testing::Test {
  void run(std::uint64_t seed, const platform::TimeOfDay& start) {
    std::printf("skyvane5 monkey seed %llu (SKYVANE_MONKEY_SEED repeats it)\n", static_cast<unsigned long long>(seed));
    const MonkeyResult result = run_monkey({seed, monkey_keys, start}, skyvane_mix, skyvane_rules, start_skyvane5);
    EXPECT_EQ(result.failure, "") << "seed " << seed;
    std::printf("%zu keys read over %d runs of the program\n", result.keys_read, result.program_runs);
    for (std::size_t i = 0; i < skyvane_screens.size(); ++i)
      std::printf("  %6zu waits on the %s\n", result.waits[i], std::string(skyvane_screens[i].name).c_str());
    if (!result.failure.empty()) return;
    // Nothing throws typed-ahead keys away: every key is read by some wait.
    EXPECT_EQ(result.keys_read, monkey_keys);
    // A monkey that never gets past the menus proves little: it must have
    // waited at least once on every screen.
    EXPECT_EQ(screens_never_seen(result, skyvane_screens), "") << "seed " << seed;
  }
};

TEST_F(SkyvaneMonkey, FixedSeed) { run(19910704, morning); }

TEST_F(SkyvaneMonkey, NewSeedOverMidnight) { run(fresh_seed(), new_years_eve); }

}  // namespace

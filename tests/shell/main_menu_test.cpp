/*
 * Drives the main menu with scripted keys on the headless console and judges it by the final
 * screen, the commands started and the order of tones. A run either stops waiting for a further
 * key or ends the program with a status, and the tests expect one or the other. Drawing the menu
 * gives one click and a wrong response gives a sweep, so the tone story tells which path a key
 * took. The last tests cover the way through a feature's help menu and the way in from the start
 * screen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "console/keys.h"
#include "shell/screens.h"
#include "skyvane5/main_menu.h"
#include "tests/shell/shell_test_support.h"

namespace {

const std::vector<ExpectedRow> menu_rows = {
    {2, "                           * * * * * * * * * * * * * * *"},
    {3, "                           *                           *"},
    {4, "                           *   SKYVANE                 *"},
    {5, "                           *                           *"},
    {6, "                           * * * * * * * * * * * * * * *"},
    {9, "                        1 = FIND FOCAL LENGTH & F/D RATIO"},
    {11, "                        2 = FIND CONCRETE VOL. FOR SQUARE PAD"},
    {13, "                        3 = FIND CONCRETE VOL. FOR PIER MOUNT"},
    {15, "                        4 = FIND MAGNETIC DEVIATIONS (true north)"},
    {17, "                        5 = FIND LONGITUDE & LATUTIDES FOR U.S. CITIES"},
    {19, "                        6 = FIND THE SATELLITE LOOK ANGLES"},
    {21, "                        7 = EXIT TO DOS"},
    {23, "                            PLEASE ENTER YOUR SELECTION"},
};

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
  // Runs the menu on the scripted keys until it waits for one more.
  void run_menu_on(const std::vector<std::string>& keys) {
    headless::push_keys(keys);
    // The run must end waiting for a key, so a script that ends the program fails here. Tests that
    // expect an exit status call the runner directly.
    EXPECT_TRUE(run_until_keys_run_out([&] { run_main_menu(con); }).waiting());
  }
  Console con = console_in_normal_colours();
};

TEST_F(MainMenu, DrawsTheBoxTheSevenChoicesAndThePrompt) {
  run_menu_on({});

  EXPECT_TRUE(screen_is(con.screen, menu_rows));
  // Only the columns left of the name are checked here, because row 4 turns bright at column 32
  // while the other box rows do not.
  for (int row = 2; row <= 6; ++row) EXPECT_TRUE(row_has_attribute(con.screen, row, normal_attribute, 1, 31)) << row;
  EXPECT_TRUE(row_has_attribute(con.screen, 4, bright_attribute, 32, 38));
  EXPECT_TRUE(row_has_attribute(con.screen, 4, normal_attribute, 39, 80));
  // The choices stand on every second row from 9 to 21. Only the digit in column 25, after 24
  // blanks, is bright.
  for (int row = 9; row <= 21; row += 2) {
    EXPECT_TRUE(row_has_attribute(con.screen, row, normal_attribute, 1, 24)) << row;
    EXPECT_TRUE(row_has_attribute(con.screen, row, bright_attribute, 25, 25)) << row;
    EXPECT_TRUE(row_has_attribute(con.screen, row, normal_attribute, 26, 80)) << row;
  }
  EXPECT_TRUE(row_has_attribute(con.screen, 23, normal_attribute, 1, 28));
  // The prompt has 27 characters from column 29 to 55, yet bright reaches column 56: one blank is
  // written after it in the same colour. That is why the cursor is expected in column 57.
  EXPECT_TRUE(row_has_attribute(con.screen, 23, bright_attribute, 29, 56));
  EXPECT_TRUE(rows_blank_in(con.screen, 24, 25, normal_attribute)) << "the whole screen is blue";
  EXPECT_EQ(con.row, 23);
  EXPECT_EQ(con.column, 57);
  EXPECT_EQ(tone_story(), "click");
}

// Only the digits 1 to 7 choose; everything else is answered with the
// wrong-response screen, and then the whole menu is drawn again.
TEST_F(MainMenu, AnswersEveryOtherKeyWithTheWrongResponseThenTheMenuAgain) {
  // The list holds the digits just outside the valid range, 0 and 8, then letters, punctuation,
  // control keys and extended keys, so that both one-character and extended keys are refused.
  const std::vector<std::string> keys = {"0",
                                         "8",
                                         "9",
                                         "a",
                                         "Q",
                                         " ",
                                         "-",
                                         std::string(1, key_enter),
                                         std::string(1, key_escape),
                                         std::string(1, key_backspace),
                                         extended_key(scan_left),
                                         extended_key(scan_up),
                                         extended_key(scan_f1),
                                         extended_key(scan_delete),
                                         extended_key(letter_scan_code('x'))};
  for (const std::string& key : keys) {
    // Tones and commands add up over a test, so without this reset the second key would be
    // compared with the story of both. The console is renewed too, so that the menu found
    // afterwards was drawn in this round.
    headless::reset();
    con = console_in_normal_colours();

    run_menu_on({key});

    // The first click is the menu, the sweep the wrong response, and the second click the menu
    // drawn again.
    EXPECT_EQ(tone_story(), "click sweep click") << "key code " << int(key.back());
    EXPECT_TRUE(screen_is(con.screen, menu_rows));
    EXPECT_TRUE(headless::commands().empty());
  }
}

TEST_F(MainMenu, AWrongKeyPressedTwiceShowsTheWrongResponseTwice) {
  run_menu_on({"8", "8"});

  // Two wrong keys give two full rounds: three menu clicks with a sweep between each pair.
  EXPECT_EQ(tone_story(), "click sweep click sweep click");
  EXPECT_TRUE(screen_is(con.screen, menu_rows));
}

TEST_F(MainMenu, RunsTheChildProgramsAndDrawsTheMenuAgain) {
  const struct {
    std::string key;
    std::string command;
  } children[] = {{"4", "NORTHDEV.EXE"}, {"5", "LOCFIND.EXE"}};
  for (const auto& child : children) {
    headless::reset();
    con = console_in_normal_colours();

    run_menu_on({child.key});

    // The whole list is compared, so a second start of the program or an extra command would fail
    // as well.
    EXPECT_EQ(headless::commands(), std::vector<std::string>{child.command});
    // No sweep between the clicks: the key was accepted, and the second click is the menu coming
    // back after the child program.
    EXPECT_EQ(tone_story(), "click click");
    EXPECT_TRUE(screen_is(con.screen, menu_rows));
  }
}

// A second key typed quickly waits in the queue for the next key wait.
TEST_F(MainMenu, KeysTypedAheadAreReadByTheNextMenu) {
  headless::push_key("5");
  headless::push_key("4");

  EXPECT_TRUE(run_until_keys_run_out([&] { run_main_menu(con); }).waiting());

  // The order of the commands follows the order of typing, 5 before 4, so redrawing the menu
  // neither drops nor reorders waiting keys.
  EXPECT_EQ(headless::commands(), (std::vector<std::string>{"LOCFIND.EXE", "NORTHDEV.EXE"}));
  EXPECT_TRUE(screen_is(con.screen, menu_rows));
}

TEST_F(MainMenu, ChoiceSevenShowsTheExitScreen) {
  run_menu_on({"7"});

  EXPECT_EQ(row_text(con.screen, 4).substr(0, 37), "     Thank you for using SKYVANE5.   ");
  EXPECT_EQ(row_text(con.screen, 23).substr(0, 50), "                            Press any KEY to exit.");
  // The one click belongs to the menu; the exit screen adds none.
  EXPECT_EQ(tone_story(), "click");
}

TEST_F(MainMenu, ChoiceSevenThenAnyKeyEndsTheProgramOnABlueEmptyScreen) {
  headless::push_keys({"7", "x"});

  // The x answers the exit screen. Without it the run would stop waiting there and never reach an
  // exit status.
  EXPECT_EQ(run_until_keys_run_out([&] { run_main_menu(con); }).exit_status, 0);

  EXPECT_TRUE(rows_blank_in(con.screen, 1, 25, normal_attribute));
  EXPECT_TRUE(headless::commands().empty());
}

// The features are the other folders' work: this only checks that the menu
// hands over to them (their first screen clears and clicks) rather than
// answering with the wrong-response screen.
TEST_F(MainMenu, ChoicesOneTwoThreeAndSixHandOverToTheirFeature) {
  for (const std::string key : {"1", "2", "3", "6"}) {
    headless::reset();
    con = console_in_normal_colours();

    run_menu_on({key});

    // A wrong response would show up as a sweep and a third click.
    EXPECT_EQ(tone_story(), "click click") << "choice " << key;
    // Two clicks alone are not enough, because a child program followed by a new menu sounds the
    // same. Row 23 must therefore differ from the menu's prompt, padded to match the full row.
    EXPECT_NE(row_text(con.screen, 23), padded(menu_rows.back().text)) << "choice " << key;
    EXPECT_TRUE(headless::commands().empty());
  }
}

// A whole run of the focal-length calculator without the printer, ending in
// its help menu with the given answer.
void script_focal_length_run(const std::string& help_answer) {
  // The 1 picks the calculator from the main menu and the 2 declines its printed report. The keys
  // are only queued here; the caller starts the menu afterwards.
  headless::push_keys({"1", "2"});
  headless::type_line("dish");
  headless::type_line("120");
  headless::type_line("20");
  headless::push_keys({" ", help_answer});
}

TEST_F(MainMenu, AFeaturesHelpAnswerTwoDrawsTheSameMenuAgain) {
  script_focal_length_run("2");

  // The script is already in the queue, so no keys are added here.
  run_menu_on({});

  EXPECT_TRUE(screen_is(con.screen, menu_rows));
  EXPECT_EQ(headless::keys_left(), 0u);
  EXPECT_TRUE(headless::printer_bytes().empty());
}

TEST_F(MainMenu, AFeaturesHelpAnswerThreeShowsTheExitScreen) {
  script_focal_length_run("3");
  // The help answer 3 leads to the exit screen, which needs this one more key before the program
  // ends.
  headless::push_key("x");

  EXPECT_EQ(run_until_keys_run_out([&] { run_main_menu(con); }).exit_status, 0);

  EXPECT_TRUE(rows_blank_in(con.screen, 1, 25, normal_attribute));
}

TEST(StartScreenToMenu, AnyKeyLeadsToTheMenuWithoutChoosing) {
  // The keys 4 and 7 are the telling ones: if the start screen left its key in the queue, the menu
  // would run a child program or go on to the exit screen.
  for (const std::string& key : {std::string(1, key_enter), std::string(1, key_escape), extended_key(scan_right),
                                 std::string("4"), std::string("7")}) {
    headless::reset();
    // The console keeps its start colours here, because the start screen is what switches them to
    // those the menu needs.
    Console con;
    headless::push_key(key);

    EXPECT_TRUE(run_until_keys_run_out([&] {
                  show_start_screen(con);
                  run_main_menu(con);
                }).waiting());

    EXPECT_TRUE(screen_is(con.screen, menu_rows)) << "key code " << int(key.back());
    EXPECT_TRUE(headless::commands().empty());
    // One click, from the menu alone: the start screen is silent and no wrong response came
    // between.
    EXPECT_EQ(tone_story(), "click");
  }
}

}  // namespace

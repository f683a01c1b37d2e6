/*
 * Tests the building blocks that features share: the printer question, the pause for a key and the
 * help menu. Each is driven by a small description or position and a queue of scripted keys, then
 * judged by its return value, the screen, the colours and the tones. The question and the help
 * menu follow the same cycle: draw with a click, read one key, return on a valid one, or show the
 * wrong response and draw again. Many scripts queue one key too many to prove that exactly one was
 * read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "console/keys.h"
#include "shell/help_menu.h"
#include "shell/patterns.h"
#include "shell/printer_question.h"
#include "tests/shell/shell_test_support.h"

namespace {

// A feature's printer question: box on rows 5 to 9, title inside it on row 7
// from column 29, question on row 16 with its digits in columns 51 and 63.
const PrinterQuestion focal_question = {
    5,
    "                         * * * * * * * * * * * * * * * * * *",
    "                         *                                 *",
    7,
    29,
    "FOCAL  LENGTH  AND  F/D RATIO",
    1,
    "                   DO YOU WANT THE PRINTER  ----    = ON        = OFF ",
    51,
    63,
};

// The side row is repeated on rows 6 to 8 and the title is laid over the middle one. Its 29
// characters fill columns 29 to 57, inside the stars. The digits go into gaps left in the
// question, at columns 51 and 63, so the text to their right does not shift.
const std::vector<ExpectedRow> focal_question_rows = {
    {5, "                         * * * * * * * * * * * * * * * * * *"},
    {6, "                         *                                 *"},
    {7, "                         *  FOCAL  LENGTH  AND  F/D RATIO  *"},
    {8, "                         *                                 *"},
    {9, "                         * * * * * * * * * * * * * * * * * *"},
    {16, "                   DO YOU WANT THE PRINTER  ----  1 = ON      2 = OFF"},
};

// Keys that are not 1 or 2 (or 1 to 3 at a help menu).
std::vector<std::string> keys_refused_everywhere() {
  // The digit 3 is left out on purpose, since a help menu accepts it. Tests of the printer
  // question add it themselves.
  return {"0",
          "4",
          "9",
          "a",
          "Z",
          " ",
          std::string(1, key_enter),
          std::string(1, key_escape),
          extended_key(scan_left),
          extended_key(scan_up),
          extended_key(scan_f10)};
}

class AskPrinter : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
  Console con = console_in_normal_colours();
};

TEST_F(AskPrinter, DrawsBoxTitleQuestionAndDigits) {
  EXPECT_TRUE(run_until_keys_run_out([&] { ask_printer(con, focal_question); }).waiting());

  EXPECT_TRUE(screen_is(con.screen, focal_question_rows));
  EXPECT_TRUE(row_has_attribute(con.screen, 6, normal_attribute));
  EXPECT_TRUE(row_has_attribute(con.screen, 7, normal_attribute, 1, 28));
  // Only the 29 characters of the title are bright; the box around it stays normal.
  EXPECT_TRUE(row_has_attribute(con.screen, 7, bright_attribute, 29, 57));
  EXPECT_TRUE(row_has_attribute(con.screen, 7, normal_attribute, 58, 80));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, normal_attribute, 1, 50));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright_attribute, 51, 51));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, normal_attribute, 52, 62));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright_attribute, 63, 63));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, normal_attribute, 64, 80));
  EXPECT_EQ(tone_story(), "click");
  // The drawing switches to bright for the title and digits, and must hand the console back in
  // normal colours or whatever is written next would come out bright.
  EXPECT_EQ(make_attribute(con.foreground, con.background), normal_attribute);
}

TEST_F(AskPrinter, TakesOneAndTwoAtOnce) {
  const struct {
    const char* key;
    PrinterChoice choice;
  } cases[] = {{"1", PrinterChoice::print_report}, {"2", PrinterChoice::no_report}};
  for (const auto& c : cases) {
    headless::reset();
    Console asking = console_in_normal_colours();
    // The 9 must still be queued afterwards: the answer is taken from a single key, with no Enter
    // needed.
    headless::push_keys({c.key, "9"});

    EXPECT_EQ(ask_printer(asking, focal_question), c.choice);

    EXPECT_EQ(headless::keys_left(), 1u);
    EXPECT_EQ(tone_story(), "click");
  }
}

TEST_F(AskPrinter, AnswersOtherKeysWithTheWrongResponseThenAsksAgain) {
  std::vector<std::string> keys = keys_refused_everywhere();
  // A valid answer at a help menu, but here there are only two choices, so 3 has to be refused.
  keys.push_back("3");
  for (const std::string& key : keys) {
    headless::reset();
    Console asking = console_in_normal_colours();
    headless::push_keys({key, "2"});

    // The result comes from the second key. The refused one only causes the wrong response and a
    // new drawing.
    EXPECT_EQ(ask_printer(asking, focal_question), PrinterChoice::no_report) << "key code " << int(key.back());

    EXPECT_EQ(tone_story(), "click sweep click");
    // The call returns without clearing, so the question drawn for the second time is still there
    // to compare.
    EXPECT_TRUE(screen_is(asking.screen, focal_question_rows));
  }
}

TEST(PauseForKey, PromptsInTheCurrentColoursAndReadsOneKey) {
  headless::reset();
  Console con;
  // Bright is neither the start colour nor the normal one, so finding it in the prompt shows that
  // the caller's colours were used.
  set_colors(con, 15, 1);
  headless::push_keys({"a", "b"});

  pause_for_key(con, 22, 30);

  // Text positions count from 0 and columns from 1, so column 30 is position 29. The prompt has 23
  // characters with its closing blank and fills columns 30 to 52; from 53 on the cells keep the
  // start colours.
  EXPECT_EQ(row_text(con.screen, 22).substr(29, 23), "PRESS ANY KEY TO CONT. ");
  EXPECT_TRUE(row_has_attribute(con.screen, 22, bright_attribute, 30, 52));
  EXPECT_TRUE(row_has_attribute(con.screen, 22, black_attribute, 53, 80));
  EXPECT_EQ(headless::keys_left(), 1u);
}

TEST(PauseForKey, WaitsUntilAKeyComes) {
  headless::reset();
  Console con = console_in_normal_colours();

  // With no key queued the pause must stay waiting and not return, and the prompt must already be
  // on the screen by then.
  EXPECT_TRUE(run_until_keys_run_out([&] { pause_for_key(con, 24, 1); }).waiting());
  EXPECT_EQ(row_text(con.screen, 24).substr(0, 23), "PRESS ANY KEY TO CONT. ");
}

// A calculator's help menu: title on row 4, entries on 11, 13, 15 with their
// digits in column 29, and a prompt too long for the rest of row 20.
const HelpMenu focal_help = {
    4,
    "                            FOCAL   LENGHT   HELP   MENU",
    11,
    {"                              = NEW FOCAL LENGTH & F/D RATIO", "                              = MAIN MENU",
     "                              = EXIT TO DOS"},
    29,
    20,
    33,
    "                           PLEASE ENTER YOUR SELECTION",
    false,
};

// The entries go on every second row from 11. The prompt has 54 characters and from column 33
// would reach column 86, past the 80 of a row, so it is expected whole on row 21 from column 1 and
// not on row 20.
const std::vector<ExpectedRow> focal_help_rows = {
    {4, "                            FOCAL   LENGHT   HELP   MENU"},
    {11, "                            1 = NEW FOCAL LENGTH & F/D RATIO"},
    {13, "                            2 = MAIN MENU"},
    {15, "                            3 = EXIT TO DOS"},
    {21, "                           PLEASE ENTER YOUR SELECTION"},
};

// A menu with its title on row 2 under an empty row 1, a prompt that fits
// its row, and the extra refusal tone after a wrong key.
HelpMenu satellite_style_help() {
  // Starts as a copy of the focal menu, so a field not set below keeps its value there; the digit
  // column stays 29.
  HelpMenu menu = focal_help;
  menu.title_row = 2;
  menu.title = "                         SATELLITE   HELP   MENU";
  menu.first_entry_row = 8;
  menu.entries = {"                              = NEW LOOK ANGLES", "                              = MAIN MENU",
                  "                              = EXIT TO DOS"};
  menu.prompt_row = 18;
  // From column 1 the 56 characters of the prompt fit the row, so it stays on row 18, unlike the
  // focal menu's.
  menu.prompt_column = 1;
  menu.prompt = "                            PLEASE ENTER YOUR SELECTION ";
  menu.refusal_tone_after_wrong = true;
  return menu;
}

const std::vector<ExpectedRow> satellite_style_rows = {
    {2, "                         SATELLITE   HELP   MENU"},
    {8, "                            1 = NEW LOOK ANGLES"},
    {10, "                            2 = MAIN MENU"},
    {12, "                            3 = EXIT TO DOS"},
    {18, "                            PLEASE ENTER YOUR SELECTION"},
};

class HelpMenuPattern : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
  Console con = console_in_normal_colours();
};

TEST_F(HelpMenuPattern, DrawsTitleEntriesDigitsAndAPromptMovedToTheNextRow) {
  EXPECT_TRUE(run_until_keys_run_out([&] { run_help_menu(con, focal_help); }).waiting());

  EXPECT_TRUE(screen_is(con.screen, focal_help_rows));
  // The title's indent is bright as well: 28 blanks and 28 characters make columns 1 to 56.
  EXPECT_TRUE(row_has_attribute(con.screen, 4, bright_attribute, 1, 56));
  for (int row : {11, 13, 15}) {
    EXPECT_TRUE(row_has_attribute(con.screen, row, normal_attribute, 1, 28)) << row;
    EXPECT_TRUE(row_has_attribute(con.screen, row, bright_attribute, 29, 29)) << row;
    EXPECT_TRUE(row_has_attribute(con.screen, row, normal_attribute, 30, 80)) << row;
  }
  EXPECT_TRUE(row_has_attribute(con.screen, 21, bright_attribute, 1, 54));
  EXPECT_EQ(tone_story(), "click");
  EXPECT_EQ(make_attribute(con.foreground, con.background), normal_attribute);
}

TEST_F(HelpMenuPattern, DrawsATitleOnRow2UnderAnEmptyRow) {
  EXPECT_TRUE(run_until_keys_run_out([&] { run_help_menu(con, satellite_style_help()); }).waiting());

  EXPECT_TRUE(screen_is(con.screen, satellite_style_rows));
  EXPECT_TRUE(row_has_attribute(con.screen, 18, bright_attribute, 1, 56));
}

TEST_F(HelpMenuPattern, ReturnsOneTwoOrThree) {
  const struct {
    const char* key;
    HelpAnswer answer;
  } cases[] = {{"1", HelpAnswer::feature_again}, {"2", HelpAnswer::main_menu}, {"3", HelpAnswer::exit_screen}};
  for (const auto& c : cases) {
    headless::reset();
    Console asking = console_in_normal_colours();
    // The second key would be a valid answer too, yet it must stay in the queue, because one menu
    // takes one answer.
    headless::push_keys({c.key, "1"});

    EXPECT_EQ(run_help_menu(asking, focal_help), c.answer);

    EXPECT_EQ(headless::keys_left(), 1u);
    EXPECT_EQ(tone_story(), "click");
  }
}

TEST_F(HelpMenuPattern, AnswersOtherKeysWithTheWrongResponseThenTheSameMenu) {
  for (const std::string& key : keys_refused_everywhere()) {
    headless::reset();
    Console asking = console_in_normal_colours();
    headless::push_keys({key, "2"});

    EXPECT_EQ(run_help_menu(asking, focal_help), HelpAnswer::main_menu) << "key code " << int(key.back());

    // The focal menu has the refusal tone switched off, so nothing sounds between the sweep and
    // the click of the new drawing.
    EXPECT_EQ(tone_story(), "click sweep click");
    EXPECT_TRUE(screen_is(asking.screen, focal_help_rows));
  }
}

TEST_F(HelpMenuPattern, SoundsTheRefusalToneAfterTheWrongResponseWhenAsked) {
  // Two wrong keys and then a valid one, to show that the extra tone comes after each wrong
  // response and not just the first.
  headless::push_keys({"4", "x", "3"});

  EXPECT_EQ(run_help_menu(con, satellite_style_help()), HelpAnswer::exit_screen);

  // The refusal tone falls between the sweep and the next click, so it sounds before the menu is
  // drawn again. The accepted 3 adds no tone.
  EXPECT_EQ(tone_story(), "click sweep refusal click sweep refusal click");
  EXPECT_TRUE(screen_is(con.screen, satellite_style_rows));
}

}  // namespace

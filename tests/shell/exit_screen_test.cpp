/*
 * Runs the exit screen on the headless console and checks its wording, its colours, its silence
 * and the way it ends. With an empty key queue the screen is drawn and stays waiting, so the tests
 * can look at it; with one key queued it clears to blue and ends with exit status 0. The expected
 * text is split into two tables because the two groups of rows carry different colours.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "console/keys.h"
#include "shell/screens.h"
#include "tests/shell/shell_test_support.h"

namespace {

const std::vector<ExpectedRow> farewell_rows = {
    {4, "     Thank you for using SKYVANE5.   You may always find the latest  data"},
    {5, "     on satellite and cable-TV programs at The Skyvane Board, Skyvane Falls."},
    {8, "     Join the conversations on the Skyvane Relay Net, the computer network of"},
    {9, "     the cable and satellite industry.  It was started by The Skyvane Board"},
    {10, "     and the Skyvane Downlink BBS of Skyvane Harbor.  Log on to either board"},
    {11, "     and ask the sysop how to join in."},
};
const std::vector<ExpectedRow> board_rows = {
    {15, "                              The Skyvane Board"},
    {17, "                              Skyvane Falls, Anystate"},
    {19, "                                (555) 555-0147"},
    {23, "                            Press any KEY to exit."},
};

class ExitScreen : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
  Console con = console_in_normal_colours();
};

TEST_F(ExitScreen, ThanksInNormalAndNamesTheBoardInBright) {
  EXPECT_TRUE(run_until_keys_run_out([&] { show_exit_screen(con); }).waiting());

  std::vector<ExpectedRow> all = farewell_rows;
  all.insert(all.end(), board_rows.begin(), board_rows.end());
  EXPECT_TRUE(screen_is(con.screen, all));
  for (const ExpectedRow& expected : farewell_rows)
    EXPECT_TRUE(row_has_attribute(con.screen, expected.row, normal_attribute));
  for (const ExpectedRow& expected : board_rows) {
    const int length = int(expected.text.size());
    // Bright runs from column 1 to the end of the text, indent included, and the rest of the row
    // stays normal. Row 15 has 30 blanks and 17 characters, so columns 1 to 47 are bright and 48
    // to 80 normal.
    EXPECT_TRUE(row_has_attribute(con.screen, expected.row, bright_attribute, 1, length));
    EXPECT_TRUE(row_has_attribute(con.screen, expected.row, normal_attribute, length + 1, 80));
  }
  EXPECT_EQ(tone_story(), "") << "the exit screen has no click";
}

// Rows 5, 8 to 11, 15, 17 and 19 are the program's own wording; their
// indents are fixed: five blanks, then 30, 30 and 32.
TEST_F(ExitScreen, OwnWordingKeepsItsIndents) {
  EXPECT_TRUE(run_until_keys_run_out([&] { show_exit_screen(con); }).waiting());

  const struct {
    int row;
    std::size_t indent;
  } indents[] = {{5, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}, {15, 30}, {17, 30}, {19, 32}};
  for (const auto& expected : indents)
    EXPECT_EQ(row_text(con.screen, expected.row).find_first_not_of(' '), expected.indent) << "row " << expected.row;
}

TEST_F(ExitScreen, AnyKeyClearsToBlueAndEndsWithStatus0) {
  for (const std::string& key :
       {std::string("q"), std::string(1, key_escape), extended_key(scan_down), std::string("3")}) {
    // SetUp runs once per test, not once per key, so the loop clears the headless state itself and
    // gives the screen a new console. Otherwise cells left by the previous key could satisfy the
    // blank check.
    headless::reset();
    Console ending = console_in_normal_colours();
    headless::push_key(key);

    EXPECT_EQ(run_until_keys_run_out([&] { show_exit_screen(ending); }).exit_status, 0);

    EXPECT_TRUE(rows_blank_in(ending.screen, 1, 25, normal_attribute));
  }
}

}  // namespace

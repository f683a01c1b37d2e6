/*
 * Checks the screen shown first, starting from a console in its start colours, 7 on 0. With no key
 * queued the screen stays up, so its text, its blue band and its silence can be examined. With
 * keys queued it must read exactly one and leave the console in 7 on 1, the colours that the other
 * screens' tests take as their starting point.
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

// The table below copies this string while it is being built. Objects in one source file are
// initialised in the order of their definitions, so this one has to stay above the table.
const std::string blank_row(80, ' ');

// Rows 2 to 22, each a full 80-character line.
const std::vector<ExpectedRow> start_rows = {
    {2, "                                    Skyvane                                     "},
    {3, "                                  version 5.0                                   "},
    {4, blank_row},
    {5, "    The following information for installing satellite systems was gathered     "},
    {6, "    and written by Sam Skyvane, Sysop of The Skyvane Board in Skyvane Falls."},
    {7, blank_row},
    {8, "    This program allows you to find your Latitude and Longitude along with      "},
    {9, "    the Magnetic Deviation for your area.                                       "},
    {10, blank_row},
    {11, "    Once you have your site data you can find the Satellite Look Angles.        "},
    {12, "    This program lists the look angles for satellites in the C & KU Bands.      "},
    {13, blank_row},
    {14, "    This program may also be used to find the volume of concrete needed for     "},
    {15, "    your installation.                                                          "},
    {16, blank_row},
    {17, "    Additional information may be found at:                                     "},
    {18, blank_row},
    {19, "                               The Skyvane Board                                "},
    {20, "                                 (555) 555-0147                                 "},
    {21, blank_row},
    {22, "                     PRESS  ANY  KEY  TO  START  THE  PROGRAM.                  "},
};

class StartScreen : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
  Console con;  // the program's start colours, 7 on 0
};

// The band is bright on its first and last rows, 2 and 22, and normal between them. Rows 1 and 23
// to 25 must keep the start colours, so painting the whole screen blue would fail here.
TEST_F(StartScreen, PaintsABlueBandFromRow2To22BetweenBlackRows) {
  EXPECT_TRUE(run_until_keys_run_out([&] { show_start_screen(con); }).waiting());

  EXPECT_TRUE(screen_is(con.screen, start_rows));
  EXPECT_TRUE(row_has_attribute(con.screen, 2, bright_attribute));
  for (int row = 3; row <= 21; ++row)
    EXPECT_TRUE(row_has_attribute(con.screen, row, normal_attribute)) << "row " << row;
  EXPECT_TRUE(row_has_attribute(con.screen, 22, bright_attribute));
  for (int row : {1, 23, 24, 25}) EXPECT_TRUE(row_has_attribute(con.screen, row, black_attribute)) << "row " << row;
  EXPECT_EQ(tone_story(), "") << "the start screen has no click";
}

// The wording of rows 6, 19 and 20 is the program's own; it keeps the style
// of the rows around it: four blanks of indent, or centred.
TEST_F(StartScreen, OwnWordingKeepsTheIndentAndTheCentring) {
  EXPECT_TRUE(run_until_keys_run_out([&] { show_start_screen(con); }).waiting());

  const std::string row6 = row_text(con.screen, 6);
  EXPECT_EQ(row6.find_first_not_of(' '), 4u);
  for (int row : {19, 20}) {
    const std::string text = row_text(con.screen, row);
    const std::size_t before = text.find_first_not_of(' ');
    // The last position in a row is 79, so this is the number of blanks to the right of the text.
    const std::size_t after = 79 - text.find_last_not_of(' ');
    // Both counts are unsigned, so the smaller is taken from the larger; the other way round would
    // wrap to a huge number. A difference of one is allowed because the 17 characters of row 19
    // leave 63 blanks, which split at best into 31 and 32.
    EXPECT_LE(before > after ? before - after : after - before, 1u) << text;
  }
}

TEST_F(StartScreen, AnyKeyEndsItInNormalColours) {
  for (const std::string& key : {std::string("x"), std::string(1, key_enter), std::string(1, key_escape),
                                 extended_key(scan_left), extended_key(scan_f1), std::string("7")}) {
    headless::reset();
    // A new console for each key brings back the start colours. A reused one would already be in
    // normal colours, and the check below would prove nothing.
    Console fresh;
    // The z has to remain queued, since the next screen would otherwise lose a key typed ahead.
    headless::push_keys({key, "z"});

    show_start_screen(fresh);

    EXPECT_EQ(headless::keys_left(), 1u) << "exactly one key read";
    EXPECT_EQ(make_attribute(fresh.foreground, fresh.background), normal_attribute);
    // The 7 and the others have no meaning here beyond ending the screen, so no child program may
    // start.
    EXPECT_TRUE(headless::commands().empty());
  }
}

}  // namespace

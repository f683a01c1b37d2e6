// The three screens of the look-up program, compared whole, with colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/program_end.h"
#include "tests/locfind/locfind_run.h"
#include "tests/support/screen_expect.h"

namespace {

// The colour expected outside the title's blue area: column 80 and rows 24 and 25.
const unsigned char grey_on_black = make_attribute(7, 0);

// The characters of a text printed from column 1 carry the attribute, the
// rest of the row the other one.
::testing::AssertionResult text_has_attribute(const Screen& screen, int row, std::size_t length,
                                              unsigned char text_attribute, unsigned char rest_attribute) {
  // Columns count from 1, so the length of the text is also the column of its last character.
  int last = static_cast<int>(length);
  auto text = row_has_attribute(screen, row, text_attribute, 1, last);
  if (!text) return text;
  // A text that fills the row leaves no rest, and a check from last + 1 would start past the right
  // edge.
  if (last < screen_columns) return row_has_attribute(screen, row, rest_attribute, last + 1, screen_columns);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult all_blue(const Screen& screen) {
  // The mask 0x70 keeps only the background bits of the attribute, and 0x10 is blue. Grey on blue,
  // 0x17, gives 0x10 and passes; grey on black, 0x07, gives 0 and fails. The text colour plays no
  // part, so the callers check normal and bright separately.
  for (int row = 1; row <= screen_rows; ++row)
    for (int column = 1; column <= screen_columns; ++column)
      if ((cell_at(screen, row, column).attribute & 0x70) != 0x10)
        return ::testing::AssertionFailure() << "row " << row << " column " << column << " is not on blue";
  return ::testing::AssertionSuccess();
}

}  // namespace

// Rows 4..21 of the list as it is printed.
const std::string list_rows[] = {
    "       1. Alabama            19. Louisiana            37. Oklahoma",
    "       2. Alaska             20. Maine                38. Oregon",
    "       3. Arizona            21. Maryland             39. Pennsylvania",
    "       4  Arkansas           22  Massachusetts        40. Puerto Rico",
    "       5. California         23. Michigan             41. Rhode Island",
    "       6. Colorado           24. Minnesota            42. South Carolina",
    "       7. Connecticut        25. Mississippi          43. South Dakota",
    "       8. Deleware           26. Missouri             44. Tennessee",
    "       9. D.C.               27. Montana              45. Texas",
    "      10. Florida            28. Nebraska             46. Utah",
    "      11. Georgia            29. Nevada               47. Vermont",
    "      12. Hawaii             30. New Hampshire        48. Virginia",
    "      13. Idaho              31. New Jersey           49. Washington",
    "      14. Illinois           32. New Mexico           50. West Virginia",
    "      15. Indiana            33. New York             51. Wisconsin",
    "      16. Iowa               34. North Carolina       52. Wyoming",
    "      17. Kansas             35. North Dakota",
    "      18. Kentucky           36. Ohio ",
};

// The list as it must stand each time it is drawn, waiting at its prompt.
::testing::AssertionResult is_state_list(const Console& con) {
  // The checks run from text to colour to cursor and return the first failure, so the message
  // names one cause. This function stands outside the unnamed namespace because selection_test.cpp
  // declares it and links to it.
  const Screen& screen = con.screen;
  // Row 21 holds the Kentucky and Ohio entries and, printed over the same row, the exit entry. The
  // row is padded first because it is only 38 characters long and replace throws when its start
  // lies past the end. Index 53 is column 54, so the blank stands there and "53." begins at column
  // 55. The colour loop below uses the unpadded 38, so the exit entry is expected bright like the
  // rest of the row.
  std::string kentucky_row = padded(list_rows[17]).replace(53, 13, " 53. To Exit ");
  auto rows = screen_is(screen, {
                                    {2, "                        L I S T    O F    S T A T E S"},
                                    {4, list_rows[0]},
                                    {5, list_rows[1]},
                                    {6, list_rows[2]},
                                    {7, list_rows[3]},
                                    {8, list_rows[4]},
                                    {9, list_rows[5]},
                                    {10, list_rows[6]},
                                    {11, list_rows[7]},
                                    {12, list_rows[8]},
                                    {13, list_rows[9]},
                                    {14, list_rows[10]},
                                    {15, list_rows[11]},
                                    {16, list_rows[12]},
                                    {17, list_rows[13]},
                                    {18, list_rows[14]},
                                    {19, list_rows[15]},
                                    {20, list_rows[16]},
                                    {21, kentucky_row},
                                    {23, "                           Enter your Selection "},
                                });
  if (!rows) return rows;
  // substr counts from 0, so index 54 is column 55.
  if (row_text(screen, 21).substr(54, 3) != "53.")
    return ::testing::AssertionFailure() << "53. does not stand at column 55";
  if (auto blue = all_blue(screen); !blue) return blue;
  if (auto a = row_has_attribute(screen, 2, bright); !a) return a;
  // Rows 4..21 are grey up to their last printed character (the Ohio row's
  // trailing blank included); the cleared rest of each row stays bright.
  for (int row = 4; row <= 21; ++row)
    if (auto a = text_has_attribute(screen, row, list_rows[row - 4].size(), normal, bright); !a) return a;
  if (auto a = row_has_attribute(screen, 23, bright); !a) return a;
  // The prompt ends with a blank in column 48, so typing starts at column 49. A character left
  // over from an earlier key or answer would move the cursor and fail here.
  if (con.row != 23 || con.column != 49)
    return ::testing::AssertionFailure() << "cursor at row " << con.row << " column " << con.column
                                         << ", typing should start at row 23 column 49";
  return ::testing::AssertionSuccess();
}

// The script holds no key at all, so the run stops at the first wait, with the title still on the
// screen.
TEST(LocfindScreens, TitleScreenIsBlueOver79ColumnsOf23Rows) {
  LocfindRun run;
  run.run();
  // If the program had ended instead, the checks below would judge some other screen, so the test
  // stops here.
  ASSERT_TRUE(run.end.waiting());
  const Screen& screen = run.con.screen;
  EXPECT_TRUE(
      screen_is(screen, {
                            {2, "                                 Locfind5.EXE"},
                            {3, "                              (Locfind Ver. 5.0)"},
                            {5, "   This program was written by Sam Skyvane (Sysop) of The Skyvane Board.  This"},
                            {6, "   program will allow you to find the Latitude & Longitude for your location."},
                            {7, "   You will need to have a copy of LIST.COM in the same directory or in your"},
                            {8, "   path.  You may edit the state files [LL-xx] with any ASCII type editor."},
                            {10, "   You may always find updates for Latitudes & Longitudes and the latest in"},
                            {11, "   Satellite Locating programs at The Skyvane Board."},
                            {13, "   The Skyvane Board and the Skyvane Downlink BBS of Skyvane Harbor have formed"},
                            {14, "   a computer network, the Skyvane Relay Net, with conferences on satellite and"},
                            {15, "   cable related topics."},
                            {17, "                               The Skyvane Board"},
                            {18, "                                (555) 555-0147"},
                            {19, "                                 300/9600 Baud"},
                            {21, "        The Skyvane Board is a CATV/SMATV & WIRELESS Cable related Board."},
                            {23, "                             Press any KEY to START"},
                        }));
  // Attributes are checked on blank rows too: row 1 has no text but must be bright. Column 80 is
  // checked on each row because the blue stops at column 79.
  for (int row = 1; row <= 23; ++row) {
    bool is_bright = row <= 2 || row == 17 || row == 18 || row == 23;
    EXPECT_TRUE(row_has_attribute(screen, row, is_bright ? bright : normal, 1, 79)) << "row " << row;
    EXPECT_TRUE(row_has_attribute(screen, row, grey_on_black, 80, 80)) << "row " << row;
  }
  EXPECT_TRUE(row_has_attribute(screen, 24, grey_on_black));
  EXPECT_TRUE(row_has_attribute(screen, 25, grey_on_black));
  // The cursor rests on the row below the last line of text, already outside the blue area.
  EXPECT_EQ(run.con.row, 24);
  EXPECT_EQ(run.con.column, 1);
  // The border is blue, colour 1, even though the cells at the right and bottom edges are black.
  EXPECT_EQ(run.con.border, 1);
  // The beep belongs to the start key, so nothing may have sounded while the title waits.
  EXPECT_EQ(headless::bells(), 0);
}

TEST(LocfindScreens, AnyStartKeyBeepsOnceAndLeadsToTheList) {
  // These are keys that would show if they leaked through to the prompt. A "5" would move the
  // cursor to column 50, and Enter would count as an empty answer and add a second beep.
  const std::string keys[] = {"x",
                              "5",
                              " ",
                              "\r",
                              std::string(1, key_escape),
                              extended_key(scan_f1),
                              extended_key(scan_home),
                              extended_key(scan_page_down)};
  for (const std::string& key : keys) {
    // A new run for each key resets the headless machine, so bells, tones and commands count from
    // zero. The key must be pushed after this line, since the reset belongs to the constructor.
    LocfindRun run;
    headless::push_key(key);
    run.run();
    ASSERT_TRUE(run.end.waiting());
    // The key is thrown away: the prompt waits with nothing typed.
    EXPECT_TRUE(is_state_list(run.con)) << "start key code " << int(static_cast<unsigned char>(key.back()));
    // This one bell is the base for the later counts: each test that gets past the title has it
    // before any choice is made.
    EXPECT_EQ(headless::bells(), 1);
    EXPECT_EQ(tone_story(), "");
    EXPECT_TRUE(headless::commands().empty());
  }
}

// The script ends after the 53, so the run stops at the exit screen's own wait and the screen can
// be read before a key clears it.
TEST(LocfindScreens, ExitScreenStandsUntilAKey) {
  LocfindRun run;
  headless::push_key("x");
  headless::type_line("53");
  run.run();
  ASSERT_TRUE(run.end.waiting());
  const Screen& screen = run.con.screen;
  EXPECT_TRUE(
      screen_is(screen, {
                            {4, "  This program was written by Sam Skyvane (Sysop) of The Skyvane Board.  You"},
                            {5, "  may find updates for Latitudes & Longitudes and the latest in  Satellite"},
                            {6, "  Locating programs at The Skyvane Board."},
                            {8, "  The Skyvane Board and the Skyvane Downlink BBS of Skyvane Harbor have formed"},
                            {9, "  a computer network, the Skyvane Relay Net, with conferences on satellite and"},
                            {10, "  cable related topics."},
                            {12, "                              The Skyvane Board"},
                            {13, "                               (555) 555-0147"},
                            {14, "                                300/9600 Baud"},
                            {16, "         The Skyvane Board is a CATV/SMATV & WIRELESS Cable related Board."},
                            {20, "                            Press any KEY to Exit"},
                        }));
  // Unlike the title, this screen is blue over its full width and height.
  EXPECT_TRUE(all_blue(screen));
  // The index of the last visible character plus one is the length of the text. In row 6 that is
  // 41: columns 1 to 41 must be normal, and the cleared rest from 42 on bright.
  for (int row : {4, 5, 6, 8, 9, 10, 14, 16})
    EXPECT_TRUE(
        text_has_attribute(screen, row, padded(row_text(screen, row)).find_last_not_of(' ') + 1, normal, bright))
        << "row " << row;
  for (int row : {12, 13, 20}) EXPECT_TRUE(row_has_attribute(screen, row, bright)) << "row " << row;
  // The cursor has moved to the start of the row after the prompt in row 20.
  EXPECT_EQ(run.con.row, 21);
  EXPECT_EQ(run.con.column, 1);
  EXPECT_EQ(headless::bells(), 1) << "53 neither beeps nor sounds";
  EXPECT_EQ(tone_story(), "");
}

TEST(LocfindScreens, KeyOnTheExitScreenClearsItBlueAndEnds) {
  LocfindRun run;
  headless::push_key("x");
  headless::type_line("53");
  // This last key answers the exit screen. Without it the run would end waiting, as in the test
  // before, and not with an exit status.
  headless::push_key(extended_key(scan_f10));
  run.run();
  EXPECT_EQ(run.end.exit_status, 0);
  // With no rows listed, no text is expected on the screen.
  EXPECT_TRUE(screen_is(run.con.screen, {}));
  // The exit screen left the unprinted part of its rows bright, so normal in the first and last
  // rows shows that the screen was cleared again, in the normal colour.
  EXPECT_TRUE(row_has_attribute(run.con.screen, 1, normal));
  EXPECT_TRUE(row_has_attribute(run.con.screen, 25, normal));
  EXPECT_TRUE(headless::commands().empty());
}

// LOCFIND has seven letters, so padding to eight and the blank before "at" give two blanks in the
// message.
TEST(LocfindScreens, ErrorReportNamesTheModuleInEightCharacters) {
  LocfindRun run;
  // The result is set after the run is made, because the constructor resets the machine. It takes
  // effect when state 1 starts the pager.
  headless::set_command_result(illegal_function_call);
  headless::push_key("x");
  headless::type_line("1");
  run.run();
  // The failure must end the program, not lead back to the list. Which status it ends with is left
  // open.
  EXPECT_TRUE(run.end.exit_status.has_value());
  // The searched text stops before the address, so the test does not depend on its value.
  EXPECT_NE(screen_text(run.con.screen).find("Illegal function call in module LOCFIND  at address "), std::string::npos)
      << screen_text(run.con.screen);
}

// The pager is looked for when a state is first chosen, not at the start.
TEST(LocfindScreens, PagerFoundWhenAStateIsFirstChosen) {
  LocfindRun run;
  // LocfindRun fills in "less"; only an empty pager makes the program look for one.
  run.setup.pager.clear();
  const char* saved = std::getenv("PAGER");
  // The value is copied because setenv may change or free the text that getenv points to. After
  // this, saved only tells whether PAGER was set.
  const std::string before = saved ? saved : "";
  setenv("PAGER", "statepager", 1);
  headless::push_key("x");
  headless::type_line("5");
  // A second state shows that the pager can be started again after the first look-up, with the new
  // file.
  headless::type_line("6");
  run.run();
  // PAGER is put back before the checks, because a failed ASSERT leaves the test at once and later
  // tests would see the changed value.
  if (saved) {
    setenv("PAGER", before.c_str(), 1);
  } else {
    unsetenv("PAGER");
  }
  ASSERT_EQ(headless::children().size(), 2u);
  // The path is handed over as an argument and reaches the line as a quoted $1, so blanks in a
  // directory name cannot split it.
  EXPECT_EQ(headless::children()[0].line, "statepager \"$1\"");
  EXPECT_EQ(headless::children()[0].arguments, std::vector<std::string>{data_file("LL-CA")});
  EXPECT_EQ(headless::children()[1].arguments, std::vector<std::string>{data_file("LL-CO")});
}

// Where printed characters land: the deferred wrap, the scroll of rows 1..24,
// the line-fit rule and the colours each cell takes.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "console/program_end.h"
#include "tests/support/headless_run.h"
#include "tests/support/screen_expect.h"

namespace {

// Clearing the screen puts the cursor at row 1, column 1, the starting point for tests that print
// without moving it.
struct ScreenTest : ::testing::Test {
  Console con;
  void SetUp() override {
    headless::reset();
    clear_screen(con);
  }
};

TEST_F(ScreenTest, EightyCharacterLineFillsOneRowAndTheNextPrintStartsBelow) {
  std::string full(80, 'A');
  print_line(con, full);
  // If the wrap happened at the 80th character, the line end would add an empty row and "B" would
  // land in row 3.
  print_line(con, "B");
  EXPECT_TRUE(screen_is(con.screen, {{1, full}, {2, "B"}}));
  EXPECT_EQ(con.row, 3);
  EXPECT_EQ(con.column, 1);
}

TEST_F(ScreenTest, CharacterInColumnEightyLeavesTheCursorInColumnEightyOne) {
  move_cursor(con, 5, 79);
  print_text(con, "XY");
  EXPECT_EQ(con.row, 5);
  // Column 81 marks a full row whose wrap is still pending. The cursor stays in row 5 until
  // another character needs a place.
  EXPECT_EQ(con.column, 81);
  print_text(con, "Z");  // the deferred wrap happens now
  EXPECT_EQ(con.row, 6);
  EXPECT_EQ(con.column, 2);
  EXPECT_TRUE(screen_is(con.screen, {{5, std::string(78, ' ') + "XY"}, {6, "Z"}}));
}

TEST_F(ScreenTest, EightyCharacterLineAtRowTwentyFourScrollsOnce) {
  move_cursor(con, 1, 1);
  print_text(con, "top");
  move_cursor(con, 2, 1);
  print_text(con, "second");
  move_cursor(con, 24, 1);
  std::string full(80, '=');
  // The full row and its line end together cause one scroll: "top" is lost, "second" rises to row
  // 1 and the full line to row 23. Had the wrap and the line end each scrolled, it would be in row
  // 22.
  print_line(con, full);
  EXPECT_TRUE(screen_is(con.screen, {{1, "second"}, {23, full}}));
  EXPECT_EQ(con.row, 24);
  EXPECT_EQ(con.column, 1);
}

TEST_F(ScreenTest, ScrollLeavesRowTwentyFiveAlone) {
  set_colors(con, 7, 1);
  clear_screen(con);
  move_cursor(con, 25, 1);
  print_text(con, "bottom");
  // The colours change after row 25 is printed, so the scroll shows which colours fill the new
  // row: 15 on 0 is 0x0F, while row 25 was painted 7 on 1, which is 0x17.
  set_colors(con, 15, 0);
  move_cursor(con, 24, 1);
  print_line(con, "last");
  EXPECT_TRUE(screen_is(con.screen, {{23, "last"}, {25, "bottom"}}));
  // The new row 24 comes in blank in the current colours, row 25 keeps blue.
  EXPECT_TRUE(row_has_attribute(con.screen, 24, 0x0F));
  EXPECT_TRUE(row_has_attribute(con.screen, 25, 0x17, 7, 80));
}

TEST_F(ScreenTest, EmptyLineAtColumnOneMovesDownAndChangesNothing) {
  std::string before = screen_text(con.screen);
  print_line(con, "");
  EXPECT_EQ(con.row, 2);
  EXPECT_EQ(con.column, 1);
  EXPECT_EQ(screen_text(con.screen), before);
}

TEST_F(ScreenTest, LineFitRuleMovesAnItemThatDoesNotFit) {
  std::string prompt = std::string(27, ' ') + "PLEASE ENTER YOUR SELECTION";
  ASSERT_EQ(prompt.size(), 54u);
  // Columns 33 to 80 leave 48 places for 54 characters, so the prompt moves to row 21 as a whole
  // and ends with the cursor in column 55.
  move_cursor(con, 20, 33);
  print_text(con, prompt);
  EXPECT_TRUE(screen_is(con.screen, {{21, prompt}}));
  EXPECT_EQ(con.row, 21);
  EXPECT_EQ(con.column, 55);

  clear_screen(con);
  move_cursor(con, 20, 1);
  print_text(con, prompt);
  EXPECT_TRUE(screen_is(con.screen, {{20, prompt}}));
}

TEST_F(ScreenTest, LineFitCountsTheNumberWithItsTrailingBlank) {
  move_cursor(con, 3, 78);
  print_number(con, 5);  // " 5 " needs three columns: 78, 79, 80 fit
  EXPECT_TRUE(screen_is(con.screen, {{3, std::string(77, ' ') + " 5 "}}));
  // Only columns 79 and 80 are left in row 4 and the text needs four, so row 4 stays blank and the
  // number starts row 5.
  move_cursor(con, 4, 79);
  print_number(con, -0.5f);  // "-.5 " does not fit in two columns
  EXPECT_TRUE(screen_is(con.screen, {{3, std::string(77, ' ') + " 5 "}, {5, "-.5 "}}));
}

TEST_F(ScreenTest, LongItemFromColumnOneIsNotMovedAndContinuesBelow) {
  // An item longer than a row fits nowhere, so it is not moved: 80 characters fill row 1 and 20 go
  // to row 2. The line end then leaves the cursor in row 3.
  std::string long_text(100, 'L');
  print_line(con, long_text);
  EXPECT_TRUE(screen_is(con.screen, {{1, std::string(80, 'L')}, {2, std::string(20, 'L')}}));
  EXPECT_EQ(con.row, 3);
}

TEST_F(ScreenTest, PictureAndSpacesIgnoreTheLineFitRule) {
  // Columns 76 to 80 take "%1000" and ".00" continues in row 3. The picture then ends its line,
  // which puts the cursor in row 4.
  move_cursor(con, 2, 76);
  print_picture(con, "###.##", 1000);  // "%1000.00" runs on to the next row
  EXPECT_TRUE(screen_is(con.screen, {{2, std::string(75, ' ') + "%1000"}, {3, ".00"}}));
  EXPECT_EQ(con.row, 4);

  move_cursor(con, 10, 1);
  // 83 leaves 3 after taking off 80, so "x" lands in column 4 and the cursor in column 5.
  print_spaces(con, 83);  // 83 modulo 80
  print_text(con, "x");
  EXPECT_EQ(cell_at(con.screen, 10, 4).character, 'x');
  // A negative count and a multiple of 80 both print nothing, so the column is still 5 afterwards.
  print_spaces(con, -4);
  print_spaces(con, 80);
  EXPECT_EQ(con.column, 5);
}

TEST_F(ScreenTest, ClearScreenPaintsAllRowsInTheCurrentColours) {
  set_colors(con, 7, 1);
  clear_screen(con);
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(row_has_attribute(con.screen, row, 0x17));
  EXPECT_EQ(con.row, 1);
  EXPECT_EQ(con.column, 1);
}

TEST_F(ScreenTest, CellsKeepTheColoursTheyWerePrintedIn) {
  set_colors(con, 15, 1);
  print_text(con, "B");
  set_colors(con, 7, 1);
  print_text(con, "N");
  // Foreground 20 is 16 + 4, where 16 asks for blinking and becomes bit 0x80. Background 9 loses
  // its bright bit and becomes 1, or 0x10. Together with the 4 that makes 0x94.
  set_colors(con, 20, 9);  // blinking 4 on 9, shown as 4 on 1
  print_text(con, "K");
  EXPECT_EQ(cell_at(con.screen, 1, 1).attribute, 0x1F);
  EXPECT_EQ(cell_at(con.screen, 1, 2).attribute, 0x17);
  EXPECT_EQ(cell_at(con.screen, 1, 3).attribute, 0x94);
}

TEST(Attributes, MonochromeShowsColouredBackgroundsAsBlack) {
  struct Case {
    // Of the coloured or white backgrounds here, just 0x70, black on white, is kept. 0x71 turns
    // into 0x01 because its foreground is not black, and 0x9F becomes 0x8F: the blink bit
    // survives.
    unsigned char colour, mono;
  } cases[] = {{0x1F, 0x0F}, {0x17, 0x07}, {0x70, 0x70}, {0x07, 0x07}, {0x9F, 0x8F}, {0x71, 0x01}};
  for (auto c : cases) EXPECT_EQ(monochrome_attribute(c.colour), c.mono) << int(c.colour);
}

TEST(IllegalCalls, BadPositionsAndColoursStopTheProgram) {
  struct Case {
    const char* what;
    // Lambdas that capture nothing convert to plain function pointers, so each case can hold its
    // own call.
    void (*call)(Console&);
  } cases[] = {
      {"row 0", [](Console& con) { move_cursor(con, 0, 1); }},
      {"row 26", [](Console& con) { move_cursor(con, 26, 1); }},
      {"column 81", [](Console& con) { move_cursor(con, 1, 81); }},
      {"foreground 32", [](Console& con) { set_colors(con, 32, 1); }},
      {"background 16", [](Console& con) { set_colors(con, 7, 16); }},
      {"border 16", [](Console& con) { set_colors(con, 7, 1, 16); }},
      {"tone 36 Hz", [](Console& con) { sound_tone(con, 36, 1); }},
      {"negative duration", [](Console& con) { sound_tone(con, 200, -1); }},
      {"empty picture", [](Console& con) { print_picture(con, "", 1); }},
  };
  for (const auto& c : cases) {
    // Each case ends the program, so the next one needs a reset and a console of its own.
    headless::reset();
    headless::set_redirected(true);
    Console con;
    con.module_name = "SKYVANE5";
    clear_screen(con);
    EXPECT_EQ(run_until_keys_run_out([&] { c.call(con); }).exit_status, illegal_function_call) << c.what;
    EXPECT_NE(screen_text(con.screen).find("Illegal function call in module SKYVANE5 at address "), std::string::npos)
        << c.what;
  }
}

}  // namespace

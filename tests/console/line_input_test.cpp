// Typed lines on the screen: the prompt, the echo, the line end after Enter
// and the "Redo from start" loop.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "console/keys.h"
#include "tests/support/screen_expect.h"

namespace {

struct LineInputTest : ::testing::Test {
  Console con;
  // The reset comes first, so typed keys and counted bells from one test do not reach the next.
  void SetUp() override {
    headless::reset();
    clear_screen(con);
  }
};

TEST_F(LineInputTest, PromptIsPrintedAsGivenAndTheCursorEndsBelowTheLine) {
  move_cursor(con, 3, 1);
  headless::type_line("Atlanta");
  EXPECT_EQ(read_text(con, "   CITY "), "Atlanta");
  EXPECT_TRUE(screen_is(con.screen, {{3, "   CITY Atlanta"}}));
  EXPECT_EQ(con.row, 4);
  EXPECT_EQ(con.column, 1);
}

// Enter alone counts as a valid answer, so row 3 must stay free of the redo message.
TEST_F(LineInputTest, EmptyLineGivesZeroWithoutAMessage) {
  headless::type_line("");
  EXPECT_EQ(read_number(con, "N "), 0.0f);
  EXPECT_TRUE(screen_is(con.screen, {{1, "N "}}));
}

// The refused line leaves row 2 blank, then come the message and the prompt again. Blanks inside a
// number are skipped, so "1 2" is accepted as 12.
TEST_F(LineInputTest, InvalidNumberIsAskedForAgain) {
  headless::type_line("abc");
  headless::type_line("1 2");
  EXPECT_EQ(read_number(con, "? "), 12.0f);
  EXPECT_TRUE(screen_is(con.screen, {{1, "? abc"}, {3, "Redo from start"}, {4, "? 1 2"}}));
  EXPECT_EQ(con.row, 5);
}

TEST_F(LineInputTest, TextIsTrimmedAndAnUnquotedCommaIsRefused) {
  headless::type_line("a, b");
  headless::type_line("  Rome  ");
  EXPECT_EQ(read_text(con, ""), "Rome");
  // Trimming affects the returned text alone; the typed leading blanks stay on the screen.
  EXPECT_TRUE(screen_is(con.screen, {{1, "a, b"}, {3, "Redo from start"}, {4, "  Rome"}}));
}

TEST_F(LineInputTest, EditsAreEchoedInPlace) {
  for (const char* key : {"1", "2", "3"}) headless::push_key(key);
  headless::push_key(extended_key(scan_home));
  headless::push_key(extended_key(scan_delete));
  headless::push_key("\r");
  EXPECT_EQ(read_number(con, "> "), 23.0f);
  // The shortened line must also blank its old last cell, or "> 233" would remain.
  EXPECT_TRUE(screen_is(con.screen, {{1, "> 23"}}));
}

// Prompt and text make 92 characters: 80 on the first row and 12 on the second.
TEST_F(LineInputTest, LongLineWrapsAndScrollsAtTheBottom) {
  move_cursor(con, 24, 1);
  std::string typed(90, '7');
  headless::type_line(typed);
  read_text(con, "P ");
  // The line took rows 23 and 24 after one scroll, then Enter scrolled again.
  EXPECT_TRUE(screen_is(con.screen, {{22, "P " + typed.substr(0, 78)}, {23, typed.substr(78)}}));
  EXPECT_EQ(con.row, 24);
  EXPECT_EQ(con.column, 1);
}

// The prompt's 2 characters and 78 more fill the row exactly. Enter must then move down one row,
// not two.
TEST_F(LineInputTest, LineThatEndsInColumnEightyLeavesNoEmptyRow) {
  headless::type_line(std::string(78, 'w'));
  read_text(con, "P ");
  EXPECT_EQ(con.row, 2);
  EXPECT_EQ(con.column, 1);
}

TEST_F(LineInputTest, UnusedKeysRingTheBell) {
  headless::push_key(extended_key(scan_up));
  headless::push_key("\r");
  read_text(con, "");
  EXPECT_EQ(headless::bells(), 1);
}

}  // namespace

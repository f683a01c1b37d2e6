#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen.h"

// A row of the screen as the test expects it: the text from column 1, padded
// with blanks to 80 characters (so trailing blanks need not be written).
struct ExpectedRow {
  int row;
  std::string text;
};
using ScreenRows = std::vector<ExpectedRow>;

// What the rows a test does not list must hold.
enum class OtherRows { blank, unchecked };

// The one whole-screen check: every listed row holds exactly its text and,
// unless told otherwise, every row not listed holds only blanks. A row listed
// twice or outside 1..25 fails, so a table cannot hide a row. The failure
// shows each wrong row and the whole screen.
::testing::AssertionResult screen_is(const Screen& screen, const ScreenRows& rows, OtherRows others = OtherRows::blank);

// Every cell of the row from first_column to last_column has the attribute.
::testing::AssertionResult row_has_attribute(const Screen& screen, int row, unsigned char attribute,
                                             int first_column = 1, int last_column = 80);

// The two attributes of the program's blue screens: bright white (titles,
// prompts, figures) and normal grey (the rest).
inline const unsigned char bright = make_attribute(15, 1);
inline const unsigned char normal = make_attribute(7, 1);

// Text with blanks padded to 80, as row_text gives a row.
std::string padded(std::string text);

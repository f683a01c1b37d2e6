#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "console/screen.h"

// A row of the screen as the test expects it: the text from column 1, padded
// with blanks to 80 characters (so trailing blanks need not be written).
struct ExpectedRow {
  int row;
  std::string text;
};

// Checks the given rows and, when every_other_row_blank is set, that every row
// not listed holds only blanks.
::testing::AssertionResult screen_has_rows(const Screen& screen, std::initializer_list<ExpectedRow> rows,
                                           bool every_other_row_blank = true);

// The attribute of every non-blank cell of a row, or of every cell when
// include_blanks is set, must be the given one.
::testing::AssertionResult row_has_attribute(const Screen& screen, int row, unsigned char attribute,
                                             int first_column = 1, int last_column = 80);

// The empty-cell attribute checks use this: text with blanks padded to 80.
std::string padded(std::string text);

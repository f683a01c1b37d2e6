/*
 * Compares a screen with a table of expected rows, or one row's cells with an attribute, and
 * answers with a GoogleTest result that carries its own explanation. The text check gathers every
 * mismatch before it reports; the attribute check stops at the first.
 */
#include "tests/support/screen_expect.h"

#include <set>

// Text longer than 80 comes back uncut, so an overlong expected row shows up as a mismatch.
std::string padded(std::string text) {
  if (text.size() < 80) text.append(80 - text.size(), ' ');
  return text;
}

::testing::AssertionResult screen_is(const Screen& screen, const ScreenRows& rows, OtherRows others) {
  std::set<int> listed;
  std::string failures;
  for (const ExpectedRow& expected : rows) {
    // Checked before row_text, which is thus asked just for rows on the screen.
    if (expected.row < 1 || expected.row > screen_rows) {
      failures += "row " + std::to_string(expected.row) + " is not on the screen\n";
      continue;
    }
    // The first entry for a row is the one compared; a repeat is reported without comparing its
    // text.
    if (!listed.insert(expected.row).second) {
      failures += "row " + std::to_string(expected.row) + " is listed twice\n";
      continue;
    }
    const std::string actual = row_text(screen, expected.row);
    if (actual != padded(expected.text))
      failures += "row " + std::to_string(expected.row) + "\n  expected [" + padded(expected.text) + "]\n  actual   [" +
                  actual + "]\n";
  }
  if (others == OtherRows::blank) {
    for (int row = 1; row <= screen_rows; ++row) {
      if (listed.count(row)) continue;
      const std::string actual = row_text(screen, row);
      if (actual != std::string(80, ' '))
        failures += "row " + std::to_string(row) + " should be blank\n  actual   [" + actual + "]\n";
    }
  }
  if (failures.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\n" << failures << "whole screen:\n" << screen_text(screen);
}

::testing::AssertionResult row_has_attribute(const Screen& screen, int row, unsigned char attribute, int first_column,
                                             int last_column) {
  // A first column beyond the last checks nothing and succeeds, as with 81 to 80 after a
  // full-width text.
  for (int column = first_column; column <= last_column; ++column) {
    unsigned char actual = cell_at(screen, row, column).attribute;
    if (actual != attribute)
      return ::testing::AssertionFailure() << "row " << row << " column " << column << ": attribute " << int(actual)
                                           << ", expected " << int(attribute);
  }
  return ::testing::AssertionSuccess();
}

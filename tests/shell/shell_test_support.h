#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "tests/support/headless_run.h"
#include "tests/support/screen_expect.h"
#include "tests/support/tone_story.h"

// Attributes the shell's screens use.
constexpr unsigned char bright_attribute = 0x1F;  // 15 on 1
constexpr unsigned char normal_attribute = 0x17;  // 7 on 1
constexpr unsigned char black_attribute = 0x07;   // 7 on 0, the start colours

// A console as the screens find it after the start screen: 7 on 1.
inline Console console_in_normal_colours() {
  Console con;
  set_colors(con, 7, 1);
  return con;
}

// Every cell of rows first..last blank in the attribute.
inline bool rows_blank_in(const Screen& screen, int first, int last, unsigned char attribute) {
  for (int row = first; row <= last; ++row)
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = cell_at(screen, row, column);
      if (cell.character != ' ' || cell.attribute != attribute) return false;
    }
  return true;
}

#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "tests/support/headless_run.h"
#include "tests/support/screen_expect.h"

// Attributes the shell's screens use.
constexpr unsigned char bright_attribute = 0x1F;  // 15 on 1
constexpr unsigned char normal_attribute = 0x17;  // 7 on 1
constexpr unsigned char black_attribute = 0x07;   // 7 on 0, the start colours

constexpr double one_tick = 1 / 18.2;  // s

inline bool is_click(const headless::Tone& tone) {
  return tone.frequency == 200 && std::abs(tone.seconds - one_tick) < 1e-9;
}
inline bool is_refusal_tone(const headless::Tone& tone) {
  return tone.frequency == 100 && std::abs(tone.seconds - 3 * one_tick) < 1e-9;
}
// A tone of the wrong-response sweep: 570 to 630 Hz for 0.2 tick.
inline bool is_sweep_tone(const headless::Tone& tone) {
  return tone.frequency >= 570 && tone.frequency <= 630 && std::abs(tone.seconds - 0.2 * one_tick) < 1e-9;
}

// The tones heard so far, as a sequence of letters: c click, s sweep tone,
// r refusal tone, ? anything else. "cssss...c" reads as a test expects it.
inline std::string tone_story() {
  std::string story;
  for (const headless::Tone& tone : headless::tones())
    story += is_click(tone) ? 'c' : is_sweep_tone(tone) ? 's' : is_refusal_tone(tone) ? 'r' : '?';
  return story;
}
inline std::string sweep() { return std::string(42, 's'); }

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

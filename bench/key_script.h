#pragma once

#include <cstddef>
#include <string_view>

// The keys the benchmarks type into skyvane5, in steps: the terminal run sends
// each step's keys at once and reads the output until the program waits; the
// headless twin types the same keys and sees the screen the step ends on.
// Both read this one table, so a step means the same screen change in each.

enum class StepEnd {
  key_wait,  // the program waits for the next key
  pause,     // the program sits in the wrong-response pause (2 to 3 s)
};

struct BenchStep {
  std::string_view keys;  // sent at once; "\r" is Enter; "" sends nothing
  StepEnd end;
  double quiet_seconds;  // output quiet this long: the step's output is over
  bool on_road;          // part of the look-angle road (menu key 6 to the listing)
};

// Step 0 is the start: nothing typed, the first screen drawn on a blank one.
constexpr BenchStep bench_steps[] = {
    {"", StepEnd::key_wait, 0.3, false},   // start screen
    {"x", StepEnd::key_wait, 0.3, false},  // any key: the main menu
    // The sweep before the big letters is about 0.5 s of silence after the
    // clear: wait longer than that for the whole wrong-response screen.
    {"9", StepEnd::pause, 1.0, false},            // not a choice: wrong response
    {"", StepEnd::key_wait, 0.3, false},          // the pause ends: menu redrawn
    {"6", StepEnd::key_wait, 0.3, true},          // look angles: printer question
    {"2", StepEnd::key_wait, 0.3, true},          // no report: band question
    {"3", StepEnd::key_wait, 0.3, true},          // both bands: look-up offer
    {"N", StepEnd::key_wait, 0.3, true},          // map offer
    {"N", StepEnd::key_wait, 0.3, true},          // site: city
    {"Atlanta\r", StepEnd::key_wait, 0.3, true},  // state
    {"GA\r", StepEnd::key_wait, 0.3, true},       // latitude degrees
    {"33\r", StepEnd::key_wait, 0.3, true},
    {"45\r", StepEnd::key_wait, 0.3, true},
    {"0\r", StepEnd::key_wait, 0.3, true},
    {"84\r", StepEnd::key_wait, 0.3, true},  // longitude
    {"23\r", StepEnd::key_wait, 0.3, true},
    {"0\r", StepEnd::key_wait, 0.3, true},
    {"-3", StepEnd::key_wait, 0.3, true},  // declination typed, not entered
    {"\r", StepEnd::key_wait, 0.3, true},  // Enter: the C-band listing
};
constexpr std::size_t bench_step_count = sizeof bench_steps / sizeof bench_steps[0];

// Steps the table reports on their own.
constexpr std::size_t first_screen_step = 0;
constexpr std::size_t menu_step = 1;
constexpr std::size_t wrong_response_step = 2;
constexpr std::size_t menu_redraw_step = 3;
constexpr std::size_t listing_step = bench_step_count - 1;

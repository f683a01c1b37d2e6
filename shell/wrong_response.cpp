#include "shell/wrong_response.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "console/console.h"
#include "console/single.h"
#include "shell/patterns.h"
#include "shell/screens.h"

namespace {

// Big "NO" on rows 3 to 18.
constexpr std::string_view big_letters[] = {
    "       ********             *******                ***************",
    "       *********            *******               *****************",
    "       **********           *******               *****************",
    "       ******* ***          *******               *****       *****",
    "       *******  ***         *******               *****       *****",
    "       *******   ***        *******               *****       *****",
    "       *******    ***       *******               *****       *****",
    "       *******     ***      *******               *****       *****",
    "       *******      ***     *******               *****       *****",
    "       *******       ***    *******               *****       *****",
    "       *******        ***   *******               *****       *****",
    "       *******         ***  *******               *****       *****",
    "       *******          *** *******               *****       *****",
    "       *******           **********               *****************",
    "       *******            *********               *****************",
    "       *******             ********                ***************",
};
constexpr std::string_view rule = "   ----------------------------------------------------------------------";
constexpr std::string_view message = "       That was a wrong response !  Lets get it right next time. OK !!!";

constexpr int first_row = 3;

// The sweep: x from 1 in steps of 0.7 while x <= 30 (42 tones), each
// 600 + 30 sin x Hz, halves to even, 0.2 tick long.
constexpr float sweep_start = 1;
constexpr float sweep_end = 30;
constexpr double sweep_step = 0.7;
constexpr double sweep_ticks = 0.2;

void sound_sweep(Console& con) {
  for (float x = sweep_start; x <= sweep_end; x = to_single(x + sweep_step)) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double frequency = std::nearbyint(600.0 + 30.0 * std::sin(double(x)));
    sound_tone(con, frequency, sweep_ticks);
  }
}

constexpr double seconds_per_day = 86400;
constexpr double longest_pause = 3;      // s
constexpr double shortest_sleep = 0.01;  // s, the clock's resolution

}  // namespace

void pause_wrong_response(Console& con) {
  const double start = clock_seconds(con);
  const double target = std::floor(start) + 3;
  double slept = 0;
  for (;;) {
    double now = clock_seconds(con);
    // The clock restarts at 0 at midnight: count on past the end of the day.
    if (now < start) now += seconds_per_day;
    if (now >= target || slept >= longest_pause) return;
    const double wait = std::max(shortest_sleep, std::min(target - now, longest_pause - slept));
    sleep_seconds(con, wait);
    slept += wait;
  }
}

void show_wrong_response(Console& con) {
  clear_screen(con);
  move_cursor(con, first_row);
  set_bright(con);
  sound_sweep(con);
  for (std::string_view line : big_letters) print_line(con, line);
  print_line(con);
  print_line(con);
  print_line(con, rule);
  print_line(con);
  print_line(con, message);
  set_normal(con);
  pause_wrong_response(con);
}

#include "shell/wrong_response.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "console/console.h"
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

// The sweep: x from 1 in steps of 0.7 while x <= 30, x stored in single
// precision after each step, gives 42 tones of 600 + 30 sin x Hz, halves to
// even, 0.2 tick each. Worked out once and written here: the screen then
// calls no sine, nor maps the pages of the maths library behind it.
constexpr int sweep_hz[] = {625, 630, 620, 601, 582, 571, 573, 589, 609, 626, 630, 620, 601, 581,
                            571, 574, 589, 610, 626, 630, 620, 600, 581, 570, 574, 590, 610, 626,
                            630, 619, 600, 580, 570, 574, 590, 611, 626, 629, 619, 599, 580, 570};
constexpr double sweep_ticks = 0.2;

void sound_sweep(Console& con) {
  for (int frequency : sweep_hz) sound_tone(con, frequency, sweep_ticks);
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

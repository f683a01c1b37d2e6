#include <algorithm>
#include <cstdio>

#include "console/console.h"
#include "console/platform.h"
#include "console/program_end.h"
#include "console/single.h"

namespace {

// Below this the queue counts as played: the clocks' rounding, not a tone.
constexpr double no_time = 1e-9;
constexpr double shortest_look = 0.001;  // s

// Waits until no more than `left` seconds of tones are queued. The queue is
// read again after each sleep: it is the player, not a clock of ours, that
// says how much is still to play.
void wait_until_queued_at_most(Console& con, double left) {
  double least = 0;
  for (double queued = platform::tones_queued_seconds(); queued > left + no_time;
       queued = platform::tones_queued_seconds()) {
    sleep_seconds(con, std::max(queued - left, least));
    // A device takes whole buffers: when the queue has not moved as the
    // clock said, look again a little later, not at once.
    least = shortest_look;
  }
}

void check_tone(Console& con, double frequency, double ticks) {
  // The speaker cannot play below 37 Hz or above 32767 Hz.
  if (frequency < 37 || frequency > 32767 || ticks < 0) stop_with_error(con, illegal_function_call);
}

platform::ToneReach queue_tone(Console& con, double frequency, double ticks) {
  check_tone(con, frequency, ticks);
  wait_until_queued_at_most(con, platform::tone_lead_seconds());
  return platform::tone_start(frequency, ticks / ticks_per_second);
}

}  // namespace

void wait_for_tone(Console& con) { wait_until_queued_at_most(con, 0); }

void sound_tone(Console& con, double frequency, double ticks) { queue_tone(con, frequency, ticks); }

void sound_refusal_tone(Console& con, double frequency, double ticks) {
  if (queue_tone(con, frequency, ticks) == platform::ToneReach::no_device) platform::bell();
}

void beep(Console& con) {
  wait_for_tone(con);
  platform::bell();
}

float clock_seconds(Console&) {
  platform::TimeOfDay now = platform::time_of_day();
  return to_single(((now.hours * 60.0 + now.minutes) * 60.0 + now.seconds) + now.hundredths / 100.0);
}

std::string date_text(Console&) {
  platform::TimeOfDay now = platform::time_of_day();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100, now.year % 10000);
  return text;
}

std::string time_text(Console&) {
  platform::TimeOfDay now = platform::time_of_day();
  int seconds = (now.hours * 60 + now.minutes) * 60 + now.seconds + (now.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 60 * 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

#include <cstdio>

#include "console/console.h"
#include "console/platform.h"
#include "console/program_end.h"
#include "console/single.h"

void wait_for_tone(Console& con) {
  double now = platform::monotonic_seconds();
  if (con.tone_end > now) sleep_seconds(con, con.tone_end - now);
}

void sound_tone(Console& con, double frequency, double ticks) {
  // The speaker cannot play below 37 Hz or above 32767 Hz.
  if (frequency < 37 || frequency > 32767 || ticks < 0) stop_with_error(con, illegal_function_call);
  wait_for_tone(con);
  double seconds = ticks / ticks_per_second;
  platform::tone_start(frequency, seconds);
  con.tone_end = platform::monotonic_seconds() + seconds;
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

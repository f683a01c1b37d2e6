// Time: a monotonic clock for tone lengths and pauses, the wall clock for
// the time of day.
#include <cerrno>
#include <ctime>

#include "console/platform.h"
#include "console/real/program_exit.h"
#include "console/real/tones.h"

namespace platform {

double monotonic_seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

namespace {

void sleep_for(double seconds) {
  if (!(seconds > 0)) return;
  timespec left{};
  left.tv_sec = static_cast<time_t>(seconds);
  left.tv_nsec = static_cast<long>((seconds - static_cast<double>(left.tv_sec)) * 1e9);
  if (left.tv_nsec >= 1000000000L) left.tv_nsec = 999999999L;
  while (nanosleep(&left, &left) != 0 && errno == EINTR) end_if_signalled();
}

}  // namespace

void sleep_seconds(double seconds) {
  if (!(seconds > 0)) return;
  const double end = monotonic_seconds() + seconds;
  // Tones that finish playing during a long pause give up their device then.
  const int settle_ms = tones_settle_timeout_ms();
  if (settle_ms >= 0 && settle_ms / 1000.0 < seconds) {
    sleep_for(settle_ms / 1000.0);
    settle_tones();
  }
  sleep_for(end - monotonic_seconds());
}

TimeOfDay time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(now.tv_nsec / 10000000L)};
}

}  // namespace platform

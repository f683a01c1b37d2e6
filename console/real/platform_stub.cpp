// Placeholder until the terminal back-end lands.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform.h"

namespace platform {
void present(const Console&) {}
std::string read_key(bool wait) {
  if (!wait) return {};
  int c = std::getchar();
  // End of input ends the program, so a waiting caller never gets an empty text.
  if (c == EOF) std::exit(1);
  // Typing "a" and Enter gives "a", then character 13 on the next call.
  return std::string(1, char(c == '\n' ? 13 : c));
}
void discard_keys() {}
double monotonic_seconds() {
  // The clock's zero point is arbitrary; only differences between readings mean anything.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
void sleep_seconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
TimeOfDay time_of_day() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0: 124 and 2 become 2024 and 3.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}
void tone_start(double, double) {}
void bell() {}
int printer_open() { return 68; }
int printer_write(unsigned char) { return 68; }
void printer_close() {}
// The command's own exit status is dropped: one that exits with 3 still gives 0.
int run_command(const std::string& command) { return std::system(command.c_str()) == -1 ? 5 : 0; }
bool console_redirected() { return true; }
void exit_program(int status) { std::exit(status); }
} // namespace platform

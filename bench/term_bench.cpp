// Runs the main program on a pseudo terminal of 80 x 25 and measures what a
// user's terminal sees: time to the first complete screen, the bytes sent
// for each screen against the cells that changed, CPU time while idle at
// the menu, and peak memory.
//   term_bench PROGRAM TERM
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tmux_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double quiet_seconds = 0.3; // no output for this long: the program waits

struct Burst {
  std::string bytes;
  double end_seconds = 0; // since the start, at the last byte
};

// Output until the program has been quiet for a while (or the time is up).
Burst read_burst(int master, Clock::time_point start, double longest = 10) {
  Burst burst;
  auto give_up = Clock::now() + std::chrono::duration<double>(longest);
  while (Clock::now() < give_up) {
    pollfd input{master, POLLIN, 0};
    int wait_ms = burst.bytes.empty() ? 100 : static_cast<int>(quiet_seconds * 1000);
    if (poll(&input, 1, wait_ms) <= 0) {
      if (!burst.bytes.empty()) break;
      continue;
    }
    char buffer[8192];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    burst.bytes.append(buffer, static_cast<std::size_t>(n));
    burst.end_seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return burst;
}

// CPU time of a process in seconds, from the scheduler's nanosecond count.
double cpu_seconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = 0;
  file >> nanoseconds;
  return nanoseconds / 1e9;
}

long peak_kilobytes(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(file, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The screen the bytes draw, read back from a terminal that is given them.
ShownScreen screen_of(const std::string& bytes, const std::string& term) {
  char path[] = "/tmp/skyvane-bench-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return {};
  if (write(fd, bytes.data(), bytes.size()) < 0) return {};
  close(fd);
  TmuxPane pane = start_pane(std::string("TERM=") + term + " cat " + path + "; echo; echo REPLAYED; ");
  eventually([&] { return pane_text(pane).find("REPLAYED") != std::string::npos; }, 10);
  // Wait for the replay to end: the marker follows the bytes.
  ShownScreen screen = parse_capture(capture_pane(pane));
  stop_pane(pane);
  unlink(path);
  screen.rows.resize(25, std::vector<ShownCell>(80));
  return screen;
}

int changed_cells(const ShownScreen& before, const ShownScreen& after) {
  int count = 0;
  for (int row = 0; row < 24; ++row) // the marker row below is not the program's
    for (int column = 0; column < 80; ++column) {
      const ShownCell& a = before.rows[row][column];
      const ShownCell& b = after.rows[row][column];
      if (a.glyph != b.glyph || a.foreground != b.foreground || a.background != b.background ||
          a.bold != b.bold || a.blink != b.blink)
        ++count;
    }
  return count;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: term_bench PROGRAM TERM\n");
    return 2;
  }
  std::string program = argv[1];
  std::string term = argv[2];
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  auto start = Clock::now();
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return 1;
  if (child == 0) {
    setenv("TERM", term.c_str(), 1);
    setenv("SKYVANE_SOUND", "off", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  Burst first = read_burst(master, start);
  if (write(master, "x", 1) != 1) return 1;
  auto key_time = Clock::now();
  Burst menu = read_burst(master, key_time);

  double idle_start = cpu_seconds(child);
  // Idle: nothing typed for 10 s, the program waits at the menu.
  Burst idle = read_burst(master, Clock::now(), 10);
  std::this_thread::sleep_for(std::chrono::duration<double>(10 - idle.end_seconds));
  double idle_cpu = cpu_seconds(child) - idle_start;

  if (write(master, "9", 1) != 1) return 1; // not a choice: the wrong-response screen
  Burst wrong = read_burst(master, Clock::now());
  Burst menu_again = read_burst(master, Clock::now(), 10);
  long peak = peak_kilobytes(child);

  if (write(master, "7", 1) != 1) return 1;
  read_burst(master, Clock::now());
  if (write(master, "x", 1) != 1) return 1;
  read_burst(master, Clock::now(), 3);
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
  }

  ShownScreen blank = screen_of("", term);
  ShownScreen first_screen = screen_of(first.bytes, term);
  ShownScreen menu_screen = screen_of(first.bytes + menu.bytes, term);
  ShownScreen wrong_screen = screen_of(first.bytes + menu.bytes + idle.bytes + wrong.bytes, term);
  ShownScreen again_screen = screen_of(first.bytes + menu.bytes + idle.bytes + wrong.bytes + menu_again.bytes, term);

  std::printf("TERM=%s\n", term.c_str());
  std::printf("  start to first complete screen   %8.1f ms\n", first.end_seconds * 1000);
  std::printf("  first screen                     %8zu bytes  %5d cells changed\n", first.bytes.size(),
              changed_cells(blank, first_screen));
  std::printf("  start screen -> menu (key)       %8zu bytes  %5d cells changed\n", menu.bytes.size(),
              changed_cells(first_screen, menu_screen));
  std::printf("  menu -> wrong-response screen    %8zu bytes  %5d cells changed\n", wrong.bytes.size(),
              changed_cells(menu_screen, wrong_screen));
  std::printf("  wrong-response -> menu redraw    %8zu bytes  %5d cells changed\n", menu_again.bytes.size(),
              changed_cells(wrong_screen, again_screen));
  std::printf("  bytes while idle 10 s            %8zu\n", idle.bytes.size());
  std::printf("  CPU time idle at the menu 10 s   %8.3f ms\n", idle_cpu * 1000);
  std::printf("  peak memory (VmHWM)              %8ld kB\n", peak);
  std::printf("  exit status                      %8d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}

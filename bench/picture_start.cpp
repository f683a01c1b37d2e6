// Start to the first complete picture: northdev's stored map, its map of a
// year and skyvane5's chart of the sky, each on an 80 x 25 pseudo terminal
// that answers the device attributes at once as a terminal does, in symbols
// (xterm-256color: Braille cells) and in a picture protocol (xterm-kitty).
// The picture is complete when its last bytes are out: the attributes reset
// after the cells, or the kitty image's last chunk. Wall milliseconds,
// median of repeated runs, side by side.
//   picture_start NORTHDEV SKYVANE5
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int runs = 11;

struct Terminal {
  const char* term;
  const char* done;  // what ends the picture
};
constexpr Terminal symbols{"xterm-256color", "\x1b(B\x1b[m"};  // sgr0 after the cells
constexpr Terminal kitty{"xterm-kitty", "m=0"};                // the image's last chunk, to its ST

// Milliseconds from the start to the end of the picture, or -1.
double time_to_picture(const std::vector<std::string>& command, const Terminal& terminal) {
  winsize size{25, 80, 0, 0};
  int master = -1;
  const auto start = Clock::now();
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    ::setenv("TERM", terminal.term, 1);
    ::unsetenv("TERM_PROGRAM");
    ::unsetenv("SKYVANE_PICTURE");
    ::unsetenv("TMUX");
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  std::string screen;
  bool answered = false;
  double elapsed = -1;
  while (std::chrono::duration<double>(Clock::now() - start).count() < 20) {
    pollfd entry{master, POLLIN, 0};
    if (::poll(&entry, 1, 100) <= 0) continue;
    char buffer[65536];
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    screen.append(buffer, static_cast<std::size_t>(got));
    if (!answered && screen.find("\x1b[c") != std::string::npos) {
      [[maybe_unused]] const ssize_t put = ::write(master, "\x1b[?62;22c", 9);  // no sixels
      answered = true;
    }
    const std::size_t picture = screen.find("\x1b[?25l");  // the picture follows the hidden cursor
    const std::size_t done = picture == std::string::npos ? picture : screen.find(terminal.done, picture);
    if (done != std::string::npos && (&terminal != &kitty || screen.find("\x1b\\", done) != std::string::npos)) {
      elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
  }
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
  ::close(master);
  return elapsed;
}

double median_ms(const std::vector<std::string>& command, const Terminal& terminal) {
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) times.push_back(time_to_picture(command, terminal));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture_start NORTHDEV SKYVANE5\n");
    return 2;
  }
  const std::string northdev = argv[1];
  const std::string skyvane5 = argv[2];
  struct Row {
    const char* what;
    std::vector<std::string> command;
  };
  const Row rows[] = {
      {"northdev, the stored 1990 map", {northdev}},
      {"northdev --year 2026", {northdev, "--year", "2026"}},
      {"skyvane5 sky (Denver, the installed catalogue)", {skyvane5, "sky", "--lat", "39.74", "--lon", "-104.99"}},
  };
  std::printf("start to the first complete picture, wall ms, median of %d runs\n", runs);
  std::printf("%-48s %10s %10s\n", "", "symbols", "kitty");
  for (const Row& row : rows) {
    std::printf("%-48s %10.1f %10.1f\n", row.what, median_ms(row.command, symbols), median_ms(row.command, kitty));
  }
  return 0;
}

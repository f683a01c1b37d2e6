// The built program from outside: its refusals (out of memory included), its
// display sequence on a pseudo-terminal, in symbols and in each picture
// protocol, its PNG, and one run in a real terminal (tmux).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <png.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/northdev/described_strings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_pane.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto patience = std::chrono::seconds(10);

std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Caps the address space of a child about to start the program; 0 leaves it.
void limit_address_space(rlim_t bytes) {
  if (bytes == 0) return;
  const rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_AS, &limit);
}

// Runs the program with stdout and stderr to pipes and the given TERM.
struct PipedRun {
  std::string out, err;
  int status = -1;
};

// `user`: run as that user (we must be root), else as we are.
PipedRun run_piped(const std::vector<std::string>& args, const char* term, rlim_t address_space = 0,
                   rlim_t file_size = 0, uid_t user = ::geteuid()) {
  int out[2];
  int err[2];
  EXPECT_EQ(::pipe(out), 0);
  EXPECT_EQ(::pipe(err), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    if (term) ::setenv("TERM", term, 1);
    limit_address_space(address_space);
    if (file_size != 0) {
      const rlimit limit{file_size, file_size};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (user != ::geteuid() && (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)) {
      _exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(NORTHDEV_PROGRAM)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(NORTHDEV_PROGRAM, argv.data());
    _exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  PipedRun run;
  run.out = read_all(out[0]);
  run.err = read_all(err[0]);
  ::close(out[0]);
  ::close(err[0]);
  ::waitpid(child, &run.status, 0);
  run.status = exit_status(run.status);
  return run;
}

// The terminal a pty run pretends to be.
struct PtySetting {
  const char* term = "xterm-256color";
  const char* term_program = nullptr;  // TERM_PROGRAM, unset when null
  const char* no_color = nullptr;      // NO_COLOR, unset when null
  unsigned short pixels_across = 0;    // the pty's size in pixels, 0 = unknown
  unsigned short pixels_down = 0;
  rlim_t address_space = 0;            // bytes, 0 = no limit
  std::vector<const char*> args = {};  // the program's arguments
};

// The program on a pseudo-terminal of 80 x 25, stderr to a pipe of its own.
class PtyRun {
 public:
  explicit PtyRun(const char* term, const char* no_color = nullptr)
      : PtyRun(PtySetting{.term = term, .no_color = no_color}) {}
  explicit PtyRun(const PtySetting& setting) {
    int err[2];
    EXPECT_EQ(::pipe(err), 0);
    winsize size{25, 80, setting.pixels_across, setting.pixels_down};
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      ::dup2(err[1], STDERR_FILENO);
      ::setenv("TERM", setting.term, 1);
      ::unsetenv("NO_COLOR");
      if (setting.no_color) ::setenv("NO_COLOR", setting.no_color, 1);
      ::unsetenv("TERM_PROGRAM");
      if (setting.term_program) ::setenv("TERM_PROGRAM", setting.term_program, 1);
      ::unsetenv("KITTY_WINDOW_ID");
      limit_address_space(setting.address_space);
      std::vector<char*> argv{const_cast<char*>(NORTHDEV_PROGRAM)};
      for (const char* arg : setting.args) argv.push_back(const_cast<char*>(arg));
      argv.push_back(nullptr);
      ::execv(NORTHDEV_PROGRAM, argv.data());
      _exit(127);
    }
    ::close(err[1]);
    err_ = err[0];
  }
  ~PtyRun() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
    ::close(err_);
  }

  // Reads the terminal until `text` has appeared (true) or time runs out.
  bool read_until(const std::string& text) {
    const auto end = Clock::now() + patience;
    while (screen_.find(text) == std::string::npos) {
      if (Clock::now() > end || !read_some(100)) {
        if (Clock::now() > end || ended()) return screen_.find(text) != std::string::npos;
      }
    }
    return true;
  }

  void type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Exit status once the program has ended, or -1 after the wait.
  int wait_end(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!ended() && Clock::now() < end) read_some(20);
    while (read_some(0)) {
    }
    return status_;
  }

  // Keys typed within a clock tick of the map being drawn are thrown away by
  // design, so the key is typed again until the program ends or time runs out.
  // Once the program shows the cursor again it has taken the key and is
  // restoring the screen: typing again then would only echo on the restored
  // screen of a program slow to end.
  int press_until_end(const std::string& key) {
    const auto end = Clock::now() + patience;
    while (Clock::now() < end) {
      const std::size_t before = screen_.size();
      type(key);
      if (wait_end(std::chrono::milliseconds(100)) >= 0) return status_;
      if (screen_.find("\x1b[?25h", before) != std::string::npos) return wait_end(patience);
    }
    return status_;
  }

  pid_t pid() const { return pid_; }
  const std::string& screen() const { return screen_; }
  std::string ending(std::size_t length) const {
    return screen_.size() < length ? screen_ : screen_.substr(screen_.size() - length);
  }
  // What the program wrote to stderr; a program still running is stopped first.
  std::string errors() {
    if (!ended()) {
      ::kill(pid_, SIGKILL);
      wait_end(patience);
    }
    return read_all(err_);
  }

 private:
  bool read_some(int timeout_ms) {
    pollfd entry{master_, POLLIN, 0};
    if (::poll(&entry, 1, timeout_ms) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    screen_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  bool ended() {
    if (status_ >= 0) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = exit_status(status);
    return status_ >= 0;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int err_ = -1;
  int status_ = -1;
  std::string screen_;
};

// The end of the display on a terminal of this type: plain attributes, the
// screen cleared with the cursor home, the cursor shown, as the terminal's
// description spells them (plain ANSI where there is none).
std::string restored_for(const std::string& term) {
  const std::string clear = described_string(term, "clear");
  if (clear.empty()) return "\x1b[0m\x1b[2J\x1b[H\x1b[?25h";
  return described_string(term, "sgr0") + clear + described_string(term, "cnorm");
}
const std::string restored = restored_for("xterm-256color");
const std::string last_picture_row = "\x1b[25;7H";  // symbols: the 67 x 25 picture's bottom row

TEST(NorthdevRun, RefusesWhereTheMapCannotBeShown) {
  const PipedRun to_file = run_piped({}, "xterm-256color");
  EXPECT_EQ(to_file.err, "\r\nEGA required.\r\n");
  EXPECT_EQ(to_file.out, "") << "the display is not touched";
  EXPECT_EQ(to_file.status, 255);

  for (const char* term : {"dumb", "vt100"}) {
    PtyRun run(term);
    EXPECT_EQ(run.wait_end(patience), 255) << term;
    EXPECT_EQ(run.errors(), "\r\nColor mode required.\r\n") << term;
    EXPECT_EQ(run.screen(), "") << term << ": the display is not touched";
  }
}

TEST(NorthdevRun, AKeyAfterTheMapIsUpEndsWithABlankScreen) {
  PtyRun run("xterm-256color", "1");  // NO_COLOR alone does not stop the map
  ASSERT_TRUE(run.read_until(last_picture_row)) << "the map was not drawn";
  EXPECT_EQ(run.press_until_end("\x1b[A"), 0);  // a key of three bytes
  EXPECT_EQ(run.ending(restored.size()), restored);
  EXPECT_EQ(run.errors(), "");
}

TEST(NorthdevRun, KeysTypedWhileDrawingAreThrownAway) {
  PtyRun run("xterm-256color");
  run.type("abc");  // before the map is complete
  ASSERT_TRUE(run.read_until(last_picture_row));
  EXPECT_EQ(run.wait_end(std::chrono::milliseconds(400)), -1) << "an early key ended the display";
  EXPECT_EQ(run.press_until_end(" "), 0);
}

TEST(NorthdevRun, BreakRestoresTheScreenAndEndsWith255) {
  {
    PtyRun run("xterm-256color");
    ASSERT_TRUE(run.read_until(last_picture_row));
    EXPECT_EQ(run.press_until_end("\x03"), 255);  // Ctrl+C
    EXPECT_EQ(run.ending(restored.size()), restored);
  }
  {
    PtyRun run("xterm-256color");
    ASSERT_TRUE(run.read_until(last_picture_row));
    ::kill(run.pid(), SIGINT);  // a break from outside the keyboard
    EXPECT_EQ(run.wait_end(patience), 255);
    EXPECT_EQ(run.ending(restored.size()), restored);
  }
  {
    PtyRun run("xterm-256color");
    ASSERT_TRUE(run.read_until(last_picture_row));
    ::kill(run.pid(), SIGTERM);
    EXPECT_EQ(run.wait_end(patience), 128 + SIGTERM);
    EXPECT_EQ(run.ending(restored.size()), restored);
  }
}

// Picture protocols: the image sequence each one opens with, and what closes it.
struct Protocol {
  const char* name;
  std::string begin;
  std::string end;
};
const Protocol kitty{"kitty", "\x1b_G", "m=0"};  // APC chunks; the last carries m=0
const Protocol iterm2{"iTerm2", "\x1b]1337;File=", "\x07"};
const Protocol sixels{"sixels", "\x1bP", "\x1b\\"};  // DCS ... q <sixel data> ST
const Protocol* const protocols[] = {&kitty, &iterm2, &sixels};

// The numbers separated by ';' that start at `at`.
std::vector<int> numbers_at(const std::string& text, std::size_t at) {
  std::vector<int> numbers;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') value = value * 10 + (text[at++] - '0');
    numbers.push_back(value);
    if (at < text.size() && text[at] == ';') ++at;
  }
  return numbers;
}

// The number that follows `key` at or after `from`, or -1.
int number_after(const std::string& text, const std::string& key, std::size_t from) {
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) return -1;
  const std::vector<int> numbers = numbers_at(text, at + key.size());
  return numbers.empty() ? -1 : numbers.front();
}

bool has_braille(const std::string& text) {  // U+2800..U+28FF, the symbol art
  for (const char* lead : {"\xe2\xa0", "\xe2\xa1", "\xe2\xa2", "\xe2\xa3"}) {
    if (text.find(lead) != std::string::npos) return true;
  }
  return false;
}

// A terminal that is asked and answers: attribute 4 in time is sixels; the
// same answer after the listening has stopped changes nothing and is no key.
TEST(NorthdevRun, TheTerminalsAnswerChoosesSixelsAndALateAnswerIsNoKey) {
  const std::string question = "\x1b[c";
  const std::string vt340 = "\x1b[?63;1;2;4;6;9;15;22c";
  {
    PtyRun run("xterm");
    ASSERT_TRUE(run.read_until(question)) << "the terminal was not asked";
    run.type(vt340);
    ASSERT_TRUE(run.read_until(sixels.begin)) << run.screen().substr(0, 200);
    EXPECT_EQ(run.press_until_end(" "), 0);
    EXPECT_FALSE(has_braille(run.screen()));
  }
  {
    PtyRun run("xterm");
    ASSERT_TRUE(run.read_until(question));
    ASSERT_TRUE(run.read_until(last_picture_row)) << "no symbols without an answer";
    run.type(vt340);  // long after the limit
    EXPECT_EQ(run.wait_end(std::chrono::milliseconds(500)), -1) << "the late answer ended the display";
    EXPECT_EQ(run.screen().find(sixels.begin), std::string::npos);
    EXPECT_EQ(run.press_until_end(" "), 0);
  }
}

// The Linux console's fonts have no Braille: the map is drawn in their
// line-drawing characters, in black on the white it has.
TEST(NorthdevRun, TheLinuxConsoleGetsLineDrawingAndNoBraille) {
  for (const char* args : {"", "--year"}) {
    PtySetting setting{.term = "linux"};
    if (*args) setting.args = {"--year", "2026"};
    PtyRun run(setting);
    ASSERT_TRUE(run.read_until(last_picture_row)) << args;
    EXPECT_EQ(run.press_until_end(" "), 0);
    const std::string& out = run.screen();
    EXPECT_FALSE(has_braille(out)) << args;
    EXPECT_NE(out.find("\u2500"), std::string::npos) << "no line drawing";
    EXPECT_NE(out.find("SKYVANE INSTALLER TOOLS"), std::string::npos);
    EXPECT_NE(out.find("\x1b[30m\x1b[47m"), std::string::npos) << "black on white from the description";
  }
}

// The rows of the pane that hold symbol art.
int braille_rows(const TmuxPane& pane) {
  int rows = 0;
  const std::string screen = pane_text(pane);
  for (std::size_t start = 0; start < screen.size();) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    if (has_braille(screen.substr(start, end - start))) ++rows;
    start = end + 1;
  }
  return rows;
}

// The terminal is known by its environment alone; the same holds whether or
// not a terminfo entry for it is installed (with none, the viewer trusts the
// environment for colours).
TEST(NorthdevRun, APictureTerminalGetsTheMapInItsOwnProtocol) {
  struct Case {
    const char* name;
    PtySetting terminal;
    const Protocol& protocol;
    std::string erase;  // what must take the image off before the text screen is cleared
  };
  const Case cases[] = {
      {"kitty", {.term = "xterm-kitty"}, kitty, "\x1b_Ga=d\x1b\\"},
      {"iTerm2", {.term = "xterm-256color", .term_program = "iTerm.app"}, iterm2, ""},
      {"foot", {.term = "foot"}, sixels, ""},
      {"mlterm", {.term = "mlterm"}, sixels, ""},
      {"foot, cells of 10 x 20 pixels", {.term = "foot", .pixels_across = 800, .pixels_down = 500}, sixels, ""},
      {"kitty, the 2026 map", {.term = "xterm-kitty", .args = {"--year", "2026"}}, kitty, "\x1b_Ga=d\x1b\\"},
      {"iTerm2, the 2026 map",
       {.term = "xterm-256color", .term_program = "iTerm.app", .args = {"--year", "2026"}},
       iterm2,
       ""},
      {"foot, the map of 1 July 2026", {.term = "foot", .args = {"--date", "2026-07-01"}}, sixels, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyRun run(c.terminal);
    ASSERT_TRUE(run.read_until(c.protocol.begin)) << "no image sequence; the start of the output:\n"
                                                  << run.screen().substr(0, 200);
    EXPECT_EQ(run.press_until_end(" "), 0);
    EXPECT_EQ(run.errors(), "");

    const std::string& out = run.screen();
    const std::size_t begin = out.find(c.protocol.begin);
    const std::size_t end = out.find(c.protocol.end, begin);
    ASSERT_NE(end, std::string::npos) << "the image sequence is never closed";
    EXPECT_FALSE(has_braille(out)) << "symbol art beside the image";
    EXPECT_EQ(out.find("TO FIND TRUE NORTH"), std::string::npos) << "text cells over the image";
    for (const Protocol* other : protocols) {
      if (other != &c.protocol) {
        EXPECT_EQ(out.find(other->begin), std::string::npos) << other->name;
      }
    }
    const std::string restored_here = restored_for(c.terminal.term);
    EXPECT_EQ(run.ending(c.erase.size() + restored_here.size()), c.erase + restored_here)
        << "the text screen is not left blank";

    // The map as shown keeps the 4:3 of its screen and leaves the bottom row
    // free, where the cursor lands after an image. Without a pixel size the
    // cells count as 1:2.
    double across = 0;
    double down = 0;
    if (&c.protocol == &sixels) {
      const std::size_t q = out.find('q', begin);
      ASSERT_NE(q, std::string::npos);
      EXPECT_EQ(out.find_first_not_of("0123456789;", begin + 2), q) << "a DCS that is no sixel image";
      ASSERT_EQ(out.compare(q + 1, 1, "\""), 0) << "no raster size";
      const std::vector<int> raster = numbers_at(out, q + 2);  // aspect numerator, denominator, width, height
      ASSERT_EQ(raster.size(), 4U);
      EXPECT_EQ(raster[0], raster[1]) << "pixels that are not square";
      across = raster[2];
      down = raster[3];
      const int cell_height = c.terminal.pixels_down ? c.terminal.pixels_down / 25 : 16;
      EXPECT_LE(down, 24 * cell_height);
    } else {
      const bool is_kitty = &c.protocol == &kitty;
      across = number_after(out, is_kitty ? "c=" : "width=", begin);
      down = number_after(out, is_kitty ? "r=" : "height=", begin);
      EXPECT_LE(down, 24);
      down *= 2;
    }
    ASSERT_GT(down, 0);
    EXPECT_NEAR(across / down, 4.0 / 3.0, 0.05) << across << " x " << down;
  }
}

// The picture's buffers (640 x 350 pixels of 4 bytes, and the planes) take
// about a megabyte more than the program needs to start. The address-space
// cap under which it just gets as far as checking the display is found by
// halving; half a megabyte below it the program still starts, but the
// buffers cannot be had.
TEST(NorthdevRun, ReportsInsufficientMemoryBeforeTouchingTheDisplay) {
#if defined(__SANITIZE_ADDRESS__)
  // Its shadow memory cannot be mapped under an address-space cap, and the
  // failed attempt would count as a sanitizer report.
  GTEST_SKIP() << "an address-sanitizer build cannot run under an address-space cap";
#endif
  const auto reaches_display_check = [](rlim_t cap) {
    const PipedRun run = run_piped({}, "xterm-256color", cap);
    return run.status == 255 && run.err == "\r\nEGA required.\r\n";
  };
  constexpr rlim_t step = 64 * 1024;
  rlim_t low = 0;                 // too little
  rlim_t high = rlim_t{1} << 30;  // enough
  if (!reaches_display_check(high)) {
    GTEST_SKIP() << "the program does not run under a 1 GiB address-space cap (a sanitizer build?)";
  }
  while (high - low > step) {
    const rlim_t middle = low + (high - low) / 2;
    (reaches_display_check(middle) ? high : low) = middle;
  }
  const rlim_t cap = high - 512 * 1024;

  const PipedRun piped = run_piped({}, "xterm-256color", cap);
  EXPECT_EQ(piped.err, "\r\nInsufficient memory.\r\n") << "cap " << cap;
  EXPECT_EQ(piped.out, "");
  EXPECT_EQ(piped.status, 255);

  PtyRun run(PtySetting{.term = "xterm-256color", .address_space = cap});
  EXPECT_EQ(run.wait_end(patience), 255);
  EXPECT_EQ(run.errors(), "\r\nInsufficient memory.\r\n");
  EXPECT_EQ(run.screen(), "") << "the display is not touched";
}

TEST(NorthdevRun, WritesThePictureAsPngAndExplainsItself) {
  const TempFolder folder{"northdev-map"};
  ASSERT_FALSE(folder.path.empty());
  const std::string path = folder.path.string() + "/northdev_map.png";
  const PipedRun run = run_piped({"--png", path}, nullptr);
  ASSERT_EQ(run.status, 0) << run.err;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 640U);
  EXPECT_EQ(image.height, 480U);
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));
  std::size_t black = 0;
  for (std::uint8_t level : grey) {
    ASSERT_TRUE(level == 0 || level == 255);
    black += level == 0;
  }
  EXPECT_GT(black, 1000U);
  EXPECT_LT(black, grey.size() / 5);
  // The arrows' row 50 of 350 lands on row 68 or 69 of 480: ink from x 53 to 340.
  EXPECT_EQ(grey[68 * 640 + 200] & grey[69 * 640 + 200], 0);

  const PipedRun help = run_piped({"--help"}, nullptr);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--png FILE"), std::string::npos);
  EXPECT_NE(help.out.find("--year YEAR"), std::string::npos);
  EXPECT_NE(help.out.find("--date YYYY-MM-DD"), std::string::npos);
  const PipedRun version = run_piped({"--version"}, nullptr);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("northdev ", 0), 0U) << version.out;
  const PipedRun unwritable = run_piped({"--png", "/nonexistent/dir/map.png"}, nullptr);
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("/nonexistent/dir/map.png"), std::string::npos);
}

// A wrong command line is one line naming what is wrong, status 2, and no map.
TEST(NorthdevRun, RefusesWrongOptionsAndDatesOutsideTheModelInOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* named;  // what the message must name
  };
  const Case cases[] = {
      {{"--timed", "5"}, "--timed"},
      {{"-x"}, "-x"},
      {{"--png"}, "--png"},
      {{"--year"}, "--year"},
      {{"extra"}, "extra"},
      {{"--year", "1899"}, "1899"},
      {{"--year", "2031"}, "2031"},
      {{"--year", "20x6"}, "20x6"},
      {{"--year", "-2026"}, "-2026"},
      {{"--date", "1899-12-31"}, "1899-12-31"},
      {{"--date", "2030-01-02"}, "2030-01-02"},
      {{"--date", "2026-02-29"}, "2026-02-29"},
      {{"--date", "2026-13-01"}, "2026-13-01"},
      {{"--date", "2026-7-1"}, "2026-7-1"},
      {{"--year", "2026", "--date", "2026-01-01"}, "--date"},
      // A day outside the model named, the model and its span said.
      {{"--year", "2024", "--model", "wmm2025"},
       "--year 2024 is outside the field model's span: WMM2025 covers "
       "2025.0 to 2030.0"},
      {{"--date", "2030-01-02", "--model", "wmm2025"}, "WMM2025 covers 2025.0 to 2030.0"},
      {{"--year", "2026", "--model", "igrf13"}, "no model 'igrf13'"},
  };
  for (const Case& c : cases) {
    const PipedRun run = run_piped(c.args, nullptr);
    const std::string what = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << what << ": " << run.err;
    EXPECT_EQ(run.err.rfind("northdev: ", 0), 0U) << what << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    EXPECT_EQ(run.err.back(), '\n') << what;
  }
}

// The long options a text names, "--png" and so on.
std::set<std::string> long_options_in(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());  // roff writes \-\-png
  std::set<std::string> options;
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < text.size() && std::islower(static_cast<unsigned char>(text[end]))) ++end;
    if (end > at + 2) options.insert(text.substr(at, end - at));
  }
  return options;
}

// The manual page tells of the options --help tells of, no more, no fewer.
TEST(NorthdevRun, ManualPageAndHelpNameTheSameOptions) {
  const PipedRun help = run_piped({"--help"}, nullptr);
  ASSERT_EQ(help.status, 0);
  std::ifstream page(NORTHDEV_MAN_PAGE);
  ASSERT_TRUE(page.good()) << NORTHDEV_MAN_PAGE;
  const std::string manual((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  const std::set<std::string> expected{"--date", "--help", "--model", "--png", "--version", "--year"};
  EXPECT_EQ(long_options_in(help.out), expected) << help.out;
  EXPECT_EQ(long_options_in(manual), expected);
}

std::vector<std::uint8_t> png_grey(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return {};
  return grey;
}

// The first and last days of the model are maps; --year and --date of the
// same day are the same map, and another year is another map.
TEST(NorthdevRun, WritesTheMapOfAYearOrADayAsPng) {
  const TempFolder folder{"northdev-years"};
  ASSERT_FALSE(folder.path.empty());
  const std::string dir = folder.path.string() + "/";
  const struct {
    std::vector<std::string> args;
    std::string path;
  } runs[] = {
      {{"--png", dir + "nd_1990.png"}, dir + "nd_1990.png"},
      {{"--year", "2026", "--png", dir + "nd_2026.png"}, dir + "nd_2026.png"},
      {{"--png", dir + "nd_2026_day.png", "--date", "2026-01-01"}, dir + "nd_2026_day.png"},
      {{"--year=1900", "--png", dir + "nd_1900.png"}, dir + "nd_1900.png"},
      {{"--date", "2030-01-01", "--png", dir + "nd_2030.png"}, dir + "nd_2030.png"},
      {{"--year", "2026", "--model", "wmm2025", "--png", dir + "nd_2026_wmm.png"}, dir + "nd_2026_wmm.png"},
  };
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const auto& r : runs) {
    const PipedRun run = run_piped(r.args, nullptr);
    EXPECT_EQ(run.status, 0) << r.path << ": " << run.err;
    pictures.push_back(png_grey(r.path));
    ASSERT_EQ(pictures.back().size(), 640U * 480U) << r.path;
  }
  EXPECT_NE(pictures[0], pictures[1]) << "2026 is not the stored 1990 map";
  EXPECT_EQ(pictures[1], pictures[2]);
  EXPECT_NE(pictures[1], pictures[3]);
  EXPECT_NE(pictures[1], pictures[4]);
  EXPECT_NE(pictures[1], pictures[5]) << "another model, other lines";
  // Above the lines the title, captions and arrows are the same on every map.
  for (std::size_t k = 1; k < pictures.size(); ++k) {
    EXPECT_TRUE(std::equal(pictures[0].begin(), pictures[0].begin() + 60 * 640, pictures[k].begin())) << k;
  }
}

// Where --png writes and what a failed write must leave behind. The picture
// library's own file writer removes its target when a write fails: a device
// node, a link to one, or the user's older picture would be gone.
enum class PngTarget {
  older_file_over_size_limit,  // the old contents stay, no temporary is left
  link_to_full_device,         // the link stays a link to the device
  full_device_node,            // a node of the device that is always full
  link_to_older_file,          // written through the link, the link stays
  fifo_with_reader,            // written straight, the FIFO stays
};

struct PngTargetCase {
  const char* name;
  PngTarget target;
  bool succeeds;
};

void PrintTo(const PngTargetCase& c, std::ostream* out) { *out << c.name; }

class NorthdevPngTarget : public ::testing::TestWithParam<PngTargetCase> {
 protected:
  void SetUp() override { ASSERT_FALSE(folder.empty()); }

  std::vector<std::string> folder_entries() const {
    std::vector<std::string> names;
    const std::string listing = "ls -A '" + folder + "'";
    FILE* pipe = ::popen(listing.c_str(), "r");
    char line[512];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string name = line;
      if (!name.empty() && name.back() == '\n') name.pop_back();
      names.push_back(name);
    }
    if (pipe != nullptr) ::pclose(pipe);
    return names;
  }

  TempFolder temp{"northdev-png"};
  std::string folder = temp.path.string();
};

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool is_png(const std::string& bytes) { return bytes.size() > 1000 && bytes.starts_with("\x89PNG\r\n\x1a\n"); }

TEST_P(NorthdevPngTarget, FailedWritesLeaveTheTargetAndGoodOnesKeepItsKind) {
  const PngTargetCase& c = GetParam();
  const std::string older = "an older picture\n";
  const std::string target = folder + "/map.png";
  const std::string kept = folder + "/kept.png";
  rlim_t file_size = 0;
  switch (c.target) {
    case PngTarget::older_file_over_size_limit:
      std::ofstream(target) << older;
      file_size = 1024;  // the picture is far larger
      break;
    case PngTarget::link_to_full_device:
      ASSERT_EQ(::symlink("/dev/full", target.c_str()), 0);
      break;
    case PngTarget::full_device_node:
      if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
      ASSERT_EQ(::mknod(target.c_str(), S_IFCHR | 0644, makedev(1, 7)), 0);
      break;
    case PngTarget::link_to_older_file:
      std::ofstream(kept) << older;
      ASSERT_EQ(::symlink("kept.png", target.c_str()), 0);
      break;
    case PngTarget::fifo_with_reader:
      ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
      break;
  }

  std::string read_from_fifo;
  pid_t reader = 0;
  int from_reader = -1;
  if (c.target == PngTarget::fifo_with_reader) {
    int link[2];
    ASSERT_EQ(::pipe(link), 0);
    reader = ::fork();
    if (reader == 0) {
      ::close(link[0]);
      const int fifo = ::open(target.c_str(), O_RDONLY);
      char buffer[4096];
      ssize_t got = 0;
      while ((got = ::read(fifo, buffer, sizeof buffer)) > 0) {
        if (::write(link[1], buffer, static_cast<std::size_t>(got)) != got) break;
      }
      _exit(0);
    }
    ::close(link[1]);
    from_reader = link[0];
  }

  const PipedRun run = run_piped({"--png", target}, nullptr, 0, file_size);
  if (reader > 0) {
    read_from_fifo = read_all(from_reader);
    ::close(from_reader);
    ::waitpid(reader, nullptr, 0);
  }

  if (c.succeeds) {
    EXPECT_EQ(run.status, 0) << run.err;
  } else {
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write " + target), std::string::npos) << run.err;
  }

  struct stat info {};
  ASSERT_EQ(::lstat(target.c_str(), &info), 0) << "the target is gone";
  switch (c.target) {
    case PngTarget::older_file_over_size_limit:
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(file_text(target), older);
      EXPECT_EQ(folder_entries(), std::vector<std::string>{"map.png"}) << "a temporary was left";
      break;
    case PngTarget::link_to_full_device:
    case PngTarget::link_to_older_file: {
      ASSERT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced";
      char pointed[256] = {};
      ASSERT_GT(::readlink(target.c_str(), pointed, sizeof pointed - 1), 0);
      EXPECT_STREQ(pointed, c.target == PngTarget::link_to_full_device ? "/dev/full" : "kept.png");
      if (c.target == PngTarget::link_to_older_file) {
        EXPECT_TRUE(is_png(file_text(kept)));
        EXPECT_EQ(folder_entries(), (std::vector<std::string>{"kept.png", "map.png"}));
      }
      break;
    }
    case PngTarget::full_device_node:
      EXPECT_TRUE(S_ISCHR(info.st_mode));
      EXPECT_EQ(info.st_rdev, makedev(1, 7));
      break;
    case PngTarget::fifo_with_reader:
      EXPECT_TRUE(S_ISFIFO(info.st_mode));
      EXPECT_TRUE(is_png(read_from_fifo)) << read_from_fifo.size() << " bytes read";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, NorthdevPngTarget,
                         ::testing::Values(PngTargetCase{"older_file_over_size_limit",
                                                         PngTarget::older_file_over_size_limit, false},
                                           PngTargetCase{"link_to_full_device", PngTarget::link_to_full_device, false},
                                           PngTargetCase{"full_device_node", PngTarget::full_device_node, false},
                                           PngTargetCase{"link_to_older_file", PngTarget::link_to_older_file, true},
                                           PngTargetCase{"fifo_with_reader", PngTarget::fifo_with_reader, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Who may replace a picture file: what `sh -c 'echo > FILE'` refuses is
// refused with the same reason, and a file replaced keeps its mode (and, when
// the superuser replaces it, its owner); a name as long as the folder allows
// is written, and a missing folder is named as missing.
enum class Runner { self, other_user };  // other_user: nobody when we are root, else ourselves
struct WriteRightCase {
  const char* name;
  bool needs_root;
  bool exists;          // the target is there before the run
  mode_t file_mode;     // its mode
  bool owned_by_other;  // its owner is nobody (else the runner)
  mode_t folder_mode;
  Runner runner;
  const char* target;   // in the folder; "" for a name of 250 characters
  const char* refusal;  // the reason given, nullptr when the write succeeds
};

void PrintTo(const WriteRightCase& c, std::ostream* out) { *out << c.name; }

class NorthdevPngRights : public ::testing::TestWithParam<WriteRightCase> {
 protected:
  void SetUp() override { ASSERT_FALSE(folder.empty()); }
  // A case that stopped half-way may leave the folder closed to its files.
  void TearDown() override { ::chmod(folder.c_str(), 0700); }

  TempFolder temp{"northdev-rights"};
  std::string folder = temp.path.string();
};

constexpr uid_t nobody = 65534;

TEST_P(NorthdevPngRights, RefusesWhatTheShellRefusesAndKeepsTheModeOfWhatItReplaces) {
  const WriteRightCase& c = GetParam();
  const bool root = ::geteuid() == 0;
  if (c.needs_root && !root) GTEST_SKIP() << "needs another user's files";
  const uid_t runner = c.runner == Runner::other_user && root ? nobody : ::geteuid();
  const uid_t owner = c.owned_by_other ? (runner == nobody ? 0 : nobody) : runner;
  const std::string name = *c.target ? c.target : std::string(246, 'a') + ".png";
  ASSERT_EQ(name.size() == 250, !*c.target);
  const std::string target = folder + "/" + name;
  const std::string older = "an older picture\n";
  if (c.exists) {
    std::ofstream(target) << older;
    ASSERT_EQ(::chmod(target.c_str(), c.file_mode), 0);
    ASSERT_EQ(::chown(target.c_str(), owner, owner), 0);
  }
  ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
  if (root) {
    ASSERT_EQ(::chown(folder.c_str(), c.folder_mode == 0777 ? 0 : runner, 0), 0);
  }

  const PipedRun run = run_piped({"--png", target}, nullptr, 0, 0, runner);
  ::chmod(folder.c_str(), 0700);
  if (c.refusal) {
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "northdev: cannot write " + target + ": " + c.refusal + "\n");
  } else {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
  struct stat info {};
  if (!c.exists) {
    EXPECT_EQ(::stat(target.c_str(), &info) == 0, c.refusal == nullptr) << "the new file";
    if (c.refusal == nullptr) {
      EXPECT_TRUE(is_png(file_text(target)));
    }
    return;
  }
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, c.file_mode);
  EXPECT_EQ(info.st_uid, owner);
  if (c.refusal) {
    EXPECT_EQ(file_text(target), older);
  } else {
    EXPECT_TRUE(is_png(file_text(target)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rights, NorthdevPngRights,
    ::testing::Values(WriteRightCase{"read_only_file", false, true, 0444, false, 0700, Runner::other_user, "map.png",
                                     "Permission denied"},
                      WriteRightCase{"another_users_file", true, true, 0644, true, 0777, Runner::other_user, "map.png",
                                     "Permission denied"},
                      WriteRightCase{"read_only_file_of_another_by_root", true, true, 0444, true, 0700, Runner::self,
                                     "map.png", nullptr},
                      WriteRightCase{"private_file", false, true, 0600, false, 0700, Runner::self, "map.png", nullptr},
                      WriteRightCase{"folder_not_writable", false, false, 0, false, 0555, Runner::other_user, "map.png",
                                     "Permission denied"},
                      WriteRightCase{"name_of_250_characters", false, false, 0, false, 0700, Runner::self, "", nullptr},
                      WriteRightCase{"missing_folder", false, false, 0, false, 0700, Runner::self, "missing/map.png",
                                     "No such file or directory"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(NorthdevRun, InARealTerminalTheMapShowsAsSymbolsUntilAKey) {
  TmuxPane pane = start_pane(shell_quoted(NORTHDEV_PROGRAM), {.environment = {"TERM_PROGRAM="}});
  ASSERT_EQ(pane.error, "");

  // Braille cells fill the rows once the map is up.
  int rows = 0;
  eventually([&] { return (rows = braille_rows(pane)) >= 25; }, 30);
  EXPECT_EQ(rows, 25) << pane_text(pane);

  // A key within a tick of the drawing is thrown away: press until the pane ends.
  std::optional<int> status;
  eventually(
      [&] {
        send_keys(pane, {"q"});
        status = wait_for_exit(pane, 0.05);
        return status.has_value();
      },
      30);
  EXPECT_EQ(status, 0);
  stop_pane(pane);
}

// Stopped in a shell with job control, by Ctrl+Z typed at the map or by
// SIGTSTP from outside: the shell gets its screen with the cursor shown and
// its own modes; `fg` draws the map again, cursor hidden, and one key (raw
// mode again) ends it with status 0.
enum class StopBy { signal_from_outside, typed_ctrl_z };
void PrintTo(StopBy by, std::ostream* out) { *out << (by == StopBy::typed_ctrl_z ? "Ctrl+Z" : "SIGTSTP"); }
class NorthdevStop : public ::testing::TestWithParam<StopBy> {};

TEST_P(NorthdevStop, InARealTerminalAStopGivesTheShellItsTerminalAndFgTheMap) {
  TmuxPane pane = start_shell_pane();
  ASSERT_EQ(pane.error, "");
  const auto file = [&](const std::string& name) { return read_file_text(pane.folder + "/" + name); };
  ASSERT_TRUE(wait_for_text(pane, shell_prompt, 20)) << pane_text(pane);
  type_command(pane,
               "export TERM=tmux-256color TERM_PROGRAM=; stty -g > modes-before; " + shell_quoted(NORTHDEV_PROGRAM));
  ASSERT_TRUE(eventually([&] { return braille_rows(pane) >= 20; })) << pane_text(pane);
  EXPECT_EQ(pane_format(pane, "#{cursor_flag}"), "0");
  const int pid = pane_child_pid(pane);
  ASSERT_GT(pid, 0);

  if (GetParam() == StopBy::typed_ctrl_z) {
    send_keys(pane, {"C-z"});
  } else {
    ::kill(pid, SIGTSTP);
  }
  ASSERT_TRUE(wait_for_text(pane, "Stopped", 20)) << pane_text(pane);
  EXPECT_EQ(braille_rows(pane), 0) << "the map stays while stopped:\n" << pane_text(pane);
  EXPECT_EQ(pane_format(pane, "#{cursor_flag}"), "1");
  type_command(pane, "stty -g > modes-stopped");
  ASSERT_TRUE(eventually([&] { return !file("modes-stopped").empty(); })) << pane_text(pane);
  EXPECT_EQ(file("modes-stopped"), file("modes-before"));

  type_command(pane, "fg; echo $? > status");
  EXPECT_TRUE(eventually([&] { return braille_rows(pane) >= 20; })) << "no map after fg:\n" << pane_text(pane);
  EXPECT_EQ(pane_format(pane, "#{cursor_flag}"), "0");
  // One key ends it, with no Enter after it.
  // Sent again only after a pause: keys 20 ms apart read as the bytes of one
  // long key, which never ends.
  EXPECT_TRUE(eventually([&] {
    send_keys(pane, {"q"});
    return eventually([&] { return !file("status").empty(); }, 0.5);
  })) << pane_text(pane);
  EXPECT_EQ(file("status"), "0\n");
  send_keys(pane, {"C-u"});  // a key pressed after the end waits in the shell's line
  type_command(pane, "stty -g > modes-after");
  ASSERT_TRUE(eventually([&] { return !file("modes-after").empty(); })) << pane_text(pane);
  EXPECT_EQ(file("modes-after"), file("modes-before"));
  stop_pane(pane);
}

INSTANTIATE_TEST_SUITE_P(Ways, NorthdevStop, ::testing::Values(StopBy::signal_from_outside, StopBy::typed_ctrl_z),
                         [](const auto& param_info) {
                           return param_info.param == StopBy::typed_ctrl_z ? "typed_ctrl_z" : "signal_from_outside";
                         });

// The runs of plain text of one row, with the column of their centre.
struct Word {
  std::string text;
  double centre;
};
std::vector<Word> words_of(const std::vector<std::string>& row) {
  std::vector<Word> words;
  for (const TextRun& run : text_runs(row)) words.push_back({run.text, (run.first + run.last) / 2.0});
  return words;
}

// Without a picture protocol (tmux has none) the map is symbols, and symbols
// cannot draw small letters: every label must be real text at its place. In
// 80 x 25 cells of 1:2 the 4:3 map takes all 25 rows and 67 columns, centred
// from column 6, so a pixel (x, y) of the 640 x 350 frame is in column
// 6 + x * 67 / 640 and row y * 25 / 350.
TEST(NorthdevRun, InATerminalWithoutPicturesEveryLabelIsText) {
  TmuxPane pane = start_pane(shell_quoted(NORTHDEV_PROGRAM), {.environment = {"TERM_PROGRAM="}});
  ASSERT_EQ(pane.error, "");
  std::string capture;
  eventually([&] {
    capture = pane_text(pane);
    return has_braille(capture) && capture.find("Add to Azimuth Compass") != std::string::npos;
  });
  stop_pane(pane);
  const auto rows = screen_cells(capture);
  ASSERT_EQ(rows.size(), 25U) << capture;

  struct Label {
    const char* text;
    double x, y;         // centre in the picture's pixels
    double reach = 2.5;  // columns from there
  };
  const Label labels[] = {
      {"TO FIND TRUE NORTH", 339, 13},
      {"Subtract from Azimuth Compass", 196, 40},
      {"Add to Azimuth Compass", 493, 40},
      {"0", 357, 51.5},  // between the arrows
      {"22", 20, 71},
      {"20", 20, 108},
      {"18", 17, 148},
      {"16", 26, 197},
      {"14", 58, 249},
      {"12", 162, 288},
      {"10", 206, 326, 5.0},  // pushed out of the dealer's frame, which widens to hold its lines
      {"8", 277, 343},
      {"6", 338, 335},
      {"4", 393, 342},
      {"2", 433, 338},
      {"0", 472, 333},
      {"2", 516, 342},
      {"4", 507, 286},
      {"6", 530, 270},
      {"8", 549, 249},
      {"10", 566, 230},
      {"12", 577, 211},
      {"14", 595, 193},
      {"16", 595, 169},
      {"18", 596, 142},
      {"20", 596, 115},
      {"22", 597, 94},
      {"24", 598, 67},
      {"SKYVANE INSTALLER TOOLS", 92, 314.5},  // the dealer's frame and its lines
      {"ASK YOUR DISH DEALER", 92, 333.5},
      {"October 1990", 573.5, 329.5},
  };
  int texts_on_screen = 0;
  for (const auto& row : rows) texts_on_screen += static_cast<int>(words_of(row).size());
  EXPECT_EQ(texts_on_screen, static_cast<int>(std::size(labels))) << "stray or merged texts:\n" << capture;
  for (const Label& label : labels) {
    const double column = 6 + label.x * 67 / 640;
    const int row = static_cast<int>(label.y * 25 / 350);
    bool found = false;
    for (int r = std::max(0, row - 1); r <= std::min(24, row + 1) && !found; ++r) {
      for (const Word& word : words_of(rows[static_cast<std::size_t>(r)])) {
        found = found || (word.text == label.text && std::abs(word.centre - column) <= label.reach);
      }
    }
    EXPECT_TRUE(found) << "\"" << label.text << "\" near row " << row + 1 << ", column " << column + 1 << ":\n"
                       << capture;
  }
}

// The map of a year in a terminal without pictures: symbols, with the texts,
// every line's figures and the signature of that date as real text.
TEST(NorthdevRun, InARealTerminalTheYearMapShowsItsDateAndFiguresAsText) {
  TmuxPane pane = start_pane(shell_quoted(NORTHDEV_PROGRAM) + " --year 2026", {.environment = {"TERM_PROGRAM="}});
  ASSERT_EQ(pane.error, "");
  std::string capture;
  eventually([&] {
    capture = pane_text(pane);
    return has_braille(capture) && capture.find("January 2026") != std::string::npos;
  });
  std::optional<int> status;
  eventually(
      [&] {
        send_keys(pane, {"q"});
        status = wait_for_exit(pane, 0.05);
        return status.has_value();
      },
      30);
  stop_pane(pane);
  EXPECT_EQ(status, 0);

  const auto rows = screen_cells(capture);
  ASSERT_EQ(rows.size(), 25U) << capture;
  std::set<std::string> texts;
  int figures = 0;
  for (const auto& row : rows) {
    for (const Word& word : words_of(row)) {
      texts.insert(word.text);
      if (word.text.find_first_not_of("0123456789") != std::string::npos) continue;
      ++figures;
      const int value = std::stoi(word.text);
      EXPECT_TRUE(value % 2 == 0 && value <= 30) << word.text << " is no line's value:\n" << capture;
    }
  }
  for (const char* text :
       {"TO FIND TRUE NORTH", "Subtract from Azimuth Compass", "Add to Azimuth Compass", "January 2026"}) {
    EXPECT_TRUE(texts.count(text)) << text << ":\n" << capture;
  }
  EXPECT_FALSE(texts.count("October 1990")) << capture;
  // 2026: from about 16 east in the north-west to about 16 west in Maine, a
  // line every 2 degrees, and the top "0" between the arrows.
  EXPECT_GE(figures, 17) << capture;
  for (const char* value : {"0", "2", "4", "6", "8", "10", "12", "14"}) {
    EXPECT_TRUE(texts.count(value)) << value << ":\n" << capture;
  }
}

}  // namespace

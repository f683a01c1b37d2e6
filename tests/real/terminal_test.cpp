// Programs in a real terminal: tmux panes of 80 x 25, keys sent as a user
// types them, the pane read back with its colours; the terminal must be
// handed back on every way out.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/tmux_pane.h"

namespace {

std::string terminal_test_name(const ::testing::TestParamInfo<const char*>& parameter) {
  std::string name = parameter.param;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

const std::string demo = REAL_DEMO_PROGRAM;

// Runs one program in a pane: the terminal modes are saved before and
// after, and its status is written when it ends.
std::string program_script(const std::string& command, const std::string& environment = "") {
  // The shell outlives a Ctrl+C meant for the program.
  return "trap : INT QUIT\n"
         "stty -g > modes-before\n"
         "export TERM=${REAL_TERM:-tmux-256color} SKYVANE_SOUND=off " +
         environment + "\n" + command +
         "\n"
         "echo $? > status\n"
         "stty -g > modes-after\n";
}

class TerminalRun : public ::testing::Test {
 protected:
  void start(const std::string& script, int width = 80, int height = 25) {
    pane_ = start_pane(script, {.width = width, .height = height});
  }
  void TearDown() override { stop_pane(pane_); }

  std::string file(const std::string& name) const { return read_file_text(pane_.folder + "/" + name); }
  bool shows(const std::string& text) const { return pane_text(pane_).find(text) != std::string::npos; }
  // A row that reads exactly so, blanks at its end aside.
  bool shows_row(const std::string& text) const {
    std::string all = pane_text(pane_);
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      std::string row = all.substr(start, end - start);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      if (row == text) return true;
      start = end + 1;
    }
    return false;
  }
  bool wait_for(const std::string& text, double seconds = 30) const {
    return eventually([&] { return shows(text); }, seconds);
  }
  bool ended() const { return file_exists(pane_.folder + "/modes-after"); }
  std::string status() const {
    std::string text = file("status");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // Alternate screen left, cursor shown, cursor keys normal, tty modes as before.
  void expect_terminal_given_back() const {
    ASSERT_TRUE(eventually([&] { return ended(); })) << pane_text(pane_);
    EXPECT_EQ(pane_format(pane_, "#{alternate_on}"), "0");
    EXPECT_EQ(pane_format(pane_, "#{cursor_flag}"), "1");
    EXPECT_EQ(pane_format(pane_, "#{keypad_cursor_flag}"), "0");
    EXPECT_EQ(file("modes-after"), file("modes-before"));
  }

  TmuxPane pane_;
};

const std::string skyvane5 = SKYVANE5_PROGRAM;

const char start_prompt[] = "                     PRESS  ANY  KEY  TO  START  THE  PROGRAM.                  ";

TEST_F(TerminalRun, StartScreenThenMenuThenExitLeavesTheLastScreen) {
  start(program_script(skyvane5));
  ASSERT_TRUE(wait_for("PRESS  ANY  KEY  TO  START")) << pane_text(pane_);
  ShownScreen screen = parse_capture(capture_pane(pane_));
  ASSERT_GE(screen.rows.size(), 25u);
  EXPECT_EQ(shown_row(screen, 3), "                                  version 5.0                                   ");
  EXPECT_EQ(shown_row(screen, 22), start_prompt);
  // Bright is 15 on 1, normal 7 on 1: white and light grey on blue.
  const ShownCell& title = screen.rows[1][36];
  EXPECT_EQ(title.glyph, "S");
  EXPECT_EQ(title.foreground, 231);
  EXPECT_EQ(title.background, 19);
  const ShownCell& version = screen.rows[2][34];
  EXPECT_EQ(version.glyph, "v");
  EXPECT_EQ(version.foreground, 248);
  EXPECT_EQ(version.background, 19);

  send_keys(pane_, {"x"});
  ASSERT_TRUE(wait_for("7 = EXIT TO DOS")) << pane_text(pane_);
  screen = parse_capture(capture_pane(pane_));
  EXPECT_EQ(shown_row(screen, 4).substr(0, 56), "                           *   SKYVANE                 *");
  EXPECT_EQ(shown_row(screen, 9).substr(0, 57), "                        1 = FIND FOCAL LENGTH & F/D RATIO");
  EXPECT_EQ(screen.rows[8][24].foreground, 231);  // the digit is bright
  EXPECT_EQ(screen.rows[8][26].foreground, 248);  // its line normal

  send_keys(pane_, {"7"});
  ASSERT_TRUE(wait_for("Press any KEY to exit.")) << pane_text(pane_);
  send_keys(pane_, {"Enter"});
  expect_terminal_given_back();
  EXPECT_EQ(status(), "0");
  // The exit screen was cleared in blue before the end; it stays.
  screen = parse_capture(capture_pane(pane_));
  ASSERT_GE(screen.rows.size(), 25u);
  EXPECT_EQ(screen.rows[12][40].background, 19);
  EXPECT_EQ(screen.rows[24][79].background, 19);
}

// Inside tmux the screen is erased in its colours where it can be, and
// tmux's capture leaves erased cells out; a tmux client drawing the pane on a
// terminal of its own shows every cell. The start screen: rows 2 to 22 blue
// across the whole width, row 1 and the rows below the prompt still black
// from the first clear, with the texts the capture reads.
TEST_F(TerminalRun, ErasedCellsShowTheirColourWhereTmuxDrawsThem) {
  start(program_script(skyvane5));
  ASSERT_TRUE(wait_for("PRESS  ANY  KEY  TO  START")) << pane_text(pane_);
  TmuxPane viewer = start_pane("unset TMUX; TERM=tmux-256color exec tmux -L " + pane_.socket + " attach");
  ASSERT_EQ(viewer.error, "");
  const auto background_of_row = [](int row) { return row >= 2 && row <= 22 ? 19 : 16; };
  ShownScreen drawn;
  std::string wrong;
  bool as_expected = eventually([&] {
    drawn = parse_capture(capture_pane(viewer));
    if (drawn.rows.size() < 25 || shown_row(drawn, 22) != start_prompt) return false;
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) {
        const ShownCell& cell = drawn.rows[row - 1][column - 1];
        if (!cell.reported || cell.background != background_of_row(row)) {
          wrong = "row " + std::to_string(row) + ", column " + std::to_string(column) + ": background " +
                  std::to_string(cell.background);
          return false;
        }
      }
    return true;
  });
  EXPECT_TRUE(as_expected) << wrong << "\n" << pane_text(viewer);
  ShownScreen captured = parse_capture(capture_pane(pane_));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(shown_row(drawn, row), shown_row(captured, row)) << row;
  stop_pane(viewer);
}

// Keys the menu cannot use, each arriving as several bytes at once: one
// wrong response each, then the menu again, and no choice taken from the
// bytes' tail.
TEST_F(TerminalRun, AltKeysAndTerminalReportsAreOneWrongResponseAtTheMenu) {
  start(program_script(skyvane5));
  ASSERT_TRUE(wait_for("PRESS  ANY  KEY  TO  START")) << pane_text(pane_);
  send_keys(pane_, {"x"});
  ASSERT_TRUE(wait_for("7 = EXIT TO DOS")) << pane_text(pane_);
  const std::pair<const char*, std::string> unusable_keys[] = {
      {"Alt+1",
       "\x1b"
       "1"},
      {"a mouse click", "\x1b[<0;1;1M"},
  };
  for (const auto& [name, bytes] : unusable_keys) {
    send_bytes(pane_, bytes);
    ASSERT_TRUE(wait_for("That was a wrong response !")) << name << "\n" << pane_text(pane_);
    ASSERT_TRUE(wait_for("7 = EXIT TO DOS")) << name << "\n" << pane_text(pane_);
    // Nothing more was waiting: the menu stays.
    EXPECT_FALSE(eventually([&] { return !shows("7 = EXIT TO DOS"); }, 1.0)) << name << "\n" << pane_text(pane_);
  }
  send_keys(pane_, {"7"});
  ASSERT_TRUE(wait_for("Press any KEY to exit.")) << pane_text(pane_);
  send_keys(pane_, {"Enter"});
  expect_terminal_given_back();
}

// Every way a run is ended, and the status its shell then sees: by a
// signal's default action the shell reports 128 and the signal's number.
struct EndingCase {
  const char* name;
  std::string command;
  const char* ready;  // shown once the program waits
  const char* key;    // the key that ends it, or nullptr when a signal does
  int signal_number;
  int status;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class TerminalEnding : public TerminalRun, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TerminalEnding, GivesTheTerminalBackWithItsStatus) {
  const EndingCase& c = GetParam();
  start(program_script(c.command));
  ASSERT_TRUE(wait_for(c.ready)) << pane_text(pane_);
  if (c.key != nullptr) {
    send_keys(pane_, {c.key});
  } else {
    int pid = pane_child_pid(pane_);
    ASSERT_GT(pid, 0);
    kill(pid, c.signal_number);
  }
  expect_terminal_given_back();
  EXPECT_EQ(status(), std::to_string(c.status));
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalEnding,
                         ::testing::Values(EndingCase{"main_program_terminated", skyvane5, "PRESS  ANY  KEY  TO  START",
                                                      nullptr, SIGTERM, 128 + SIGTERM},
                                           EndingCase{"hangup", demo, "DEMO READY", nullptr, SIGHUP, 128 + SIGHUP},
                                           EndingCase{"quit", demo, "DEMO READY", nullptr, SIGQUIT, 128 + SIGQUIT},
                                           EndingCase{"interrupt_key", demo, "DEMO READY", "C-c", 0, 130},
                                           EndingCase{"crash", demo + " crash", "CRASH READY", "x", 0, 128 + SIGSEGV}),
                         [](const ::testing::TestParamInfo<EndingCase>& parameter) {
                           return std::string(parameter.param.name);
                         });

struct TypedKey {
  std::vector<std::string> tmux_keys;  // as send-keys names them
  bool literal;
  std::string hex;  // the key text's bytes
};

const std::vector<TypedKey> typed_keys = {
    {{"Home"}, false, "00 47"},  {{"End"}, false, "00 4F"},    {{"IC"}, false, "00 52"},
    {{"DC"}, false, "00 53"},    {{"PPage"}, false, "00 49"},  {{"NPage"}, false, "00 51"},
    {{"Up"}, false, "00 48"},    {{"Down"}, false, "00 50"},   {{"Left"}, false, "00 4B"},
    {{"Right"}, false, "00 4D"}, {{"F1"}, false, "00 3B"},     {{"F5"}, false, "00 3F"},
    {{"F10"}, false, "00 44"},   {{"C-Left"}, false, "00 73"}, {{"C-Right"}, false, "00 74"},
    {{"C-End"}, false, "00 75"}, {{"C-Home"}, false, "00 77"}, {{"M-a"}, false, "00 1E"},
    {{"M-z"}, false, "00 2C"},   {{"Escape"}, false, "1B"},    {{"BSpace"}, false, "08"},
    {{"Enter"}, false, "0D"},    {{"Tab"}, false, "09"},       {{"5"}, false, "35"},
    {{"\xc3\xa9"}, true, "82"},
};

class KeysInTerminal : public TerminalRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeysInTerminal, EveryKeyGivesItsKeyText) {
  start(program_script("REAL_TERM=" + std::string(GetParam()) + "; export TERM=$REAL_TERM; " + demo + " keys"));
  ASSERT_TRUE(wait_for("KEYS"));
  int count = 0;
  for (const TypedKey& key : typed_keys) {
    if (key.literal)
      send_text(pane_, key.tmux_keys[0]);
    else
      send_keys(pane_, key.tmux_keys);
    std::string expected = "KEY " + std::to_string(++count) + ": " + key.hex;
    EXPECT_TRUE(eventually([&] { return shows_row(expected); }, 20)) << GetParam() << " " << key.tmux_keys[0] << "\n"
                                                                     << pane_text(pane_);
  }
  send_keys(pane_, {"q"});
  expect_terminal_given_back();
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysInTerminal,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen-256color"), terminal_test_name);

// Bytes as a terminal sends them in one piece, typed into the line editor:
// what cannot be used is refused and everything after it kept.
struct TypedLine {
  const char* name;
  std::string bytes;
  std::string line;  // what the editor hands over
};

const TypedLine typed_lines[] = {
    {"a Latin-1 byte among UTF-8", "Caf\xe9 dish 3m", "Caf dish 3m"},
    {"pasted text", "\x1b[200~dish 4m\x1b[201~", "dish 4m"},
    {"Alt with a digit, punctuation and a letter",
     "ab\x1b"
     "1\x1b-\x1b"
     "c",
     "ab"},
    {"a mouse click", "x\x1b[<0;12;5My", "xy"},
};

TEST_F(TerminalRun, LineEditorTakesWhatTheTerminalSendsAsTypedKeys) {
  start(program_script(demo + " lines", "LANG=C.UTF-8"));
  ASSERT_TRUE(wait_for("LINE")) << pane_text(pane_);
  for (const TypedLine& c : typed_lines) {
    send_bytes(pane_, c.bytes);
    send_keys(pane_, {"Enter"});
    EXPECT_TRUE(wait_for("GOT [" + c.line + "]", 20)) << c.name << "\n" << pane_text(pane_);
  }
  send_text(pane_, "q");
  send_keys(pane_, {"Enter"});
  expect_terminal_given_back();
}

TEST_F(TerminalRun, LineEditorReadsLatin1InALatin1Terminal) {
  start(program_script(demo + " lines", "LANG=C LC_ALL=C"));
  ASSERT_TRUE(wait_for("LINE")) << pane_text(pane_);
  send_bytes(pane_, "Caf\xe9 dish 3m");
  send_keys(pane_, {"Enter"});
  EXPECT_TRUE(wait_for("GOT [Caf\xc3\xa9 dish 3m]", 20)) << pane_text(pane_);
  send_text(pane_, "q");
  send_keys(pane_, {"Enter"});
  expect_terminal_given_back();
}

TEST_F(TerminalRun, PrintingToAFileAddsTheBytesAsSent) {
  start(program_script(demo + " print", "SKYVANE_PRINTER=report.txt"));
  ASSERT_TRUE(wait_for("PRINTED"));
  send_keys(pane_, {"x"});
  expect_terminal_given_back();
  EXPECT_EQ(file("report.txt"), "SKYVANE TEST\r\nA 12.5 -3 \r\n  2.50\r\n");
}

TEST_F(TerminalRun, PrinterThatCannotBeOpenedStopsWithTheReport) {
  start(program_script(demo + " print", "SKYVANE_PRINTER=/nonexistent/folder/report.txt"));
  ASSERT_TRUE(wait_for("Hit any key to return to system")) << pane_text(pane_);
  EXPECT_TRUE(shows("Device unavailable in module SKYVANE5 at address "));
  // Keys typed during the short pause before the wait are thrown away.
  EXPECT_TRUE(eventually([&] {
    send_keys(pane_, {"x"});
    return ended();
  }));
  expect_terminal_given_back();
  EXPECT_EQ(status(), "68");
  // The report stays readable after the end.
  EXPECT_TRUE(shows("Device unavailable in module SKYVANE5 at address "));
}

// Printer targets that fail while the report goes out, or cannot be opened:
// each gives "Device unavailable" with the error report and the terminal
// given back, never a hang or a death by signal.
struct FailingTarget {
  const char* name;
  std::string setup;       // shell lines run in the pane's folder first
  std::string reader_got;  // what a reader of the target keeps in "got"
  // A file the setup makes once the target takes no more; the key for the
  // second batch waits for it, so the break comes before that batch.
  std::string broken_mark = "";
};

void PrintTo(const FailingTarget& c, std::ostream* out) { *out << c.name; }

class FailingPrinterTarget : public TerminalRun, public ::testing::WithParamInterface<FailingTarget> {};

TEST_P(FailingPrinterTarget, StopsWithDeviceUnavailableAndGivesTheTerminalBack) {
  start(GetParam().setup + program_script(demo + " batches", "SKYVANE_PRINTER=target"));
  // Where the first batch still fitted (into the pipe's buffer), the key
  // sends the second one.
  ASSERT_TRUE(eventually([&] {
    if (shows("Hit any key to return to system")) return true;
    const bool broken = GetParam().broken_mark.empty() || !file(GetParam().broken_mark).empty();
    if (shows("PRINTED") && !shows("PRINTED AGAIN") && broken) send_keys(pane_, {"x"});
    return false;
  })) << pane_text(pane_);
  EXPECT_FALSE(shows("PRINTED AGAIN"));
  EXPECT_TRUE(shows("Device unavailable in module SKYVANE5 at address ")) << pane_text(pane_);
  EXPECT_TRUE(eventually([&] {
    send_keys(pane_, {"x"});
    return ended();
  }));
  expect_terminal_given_back();
  EXPECT_EQ(status(), "68");
  // A FIFO that is read is a target like a file: the reader got the report's start.
  if (!GetParam().reader_got.empty()) {
    EXPECT_EQ(file("got"), GetParam().reader_got);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FailingPrinterTarget,
                         ::testing::Values(
                             // Nobody reads the FIFO: refused at the first character, not blocked in open.
                             FailingTarget{"fifo_nobody_reads", "mkfifo target\n", ""},
                             // The file-size limit is 512 bytes; the first batch passes it.
                             FailingTarget{"file_over_size_limit", "ulimit -f 1\n", ""},
                             // The reader takes one byte and goes: the pipe breaks under the report.
                             // It has the FIFO open before the program starts (opened both ways so
                             // that the open does not wait for a writer), else the program may come
                             // first and find nobody reading; "gone" says it has let go.
                             FailingTarget{"pipe_reader_gone",
                                           "mkfifo target\nexec 3<>target\n"
                                           "{ head -c 1 > got; exec <&-; echo gone > gone; } <&3 3<&- &\n"
                                           "exec 3<&-\n",
                                           "L", "gone"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TerminalRun, ChildProgramFoundByItsPcNameAndTheScreenTakenBack) {
  std::string script =
      "mkdir -p bin && printf '#!/bin/sh\\necho CHILD RAN $1 > child-ran\\n' > bin/helper "
      "&& chmod +x bin/helper\n"
      "export PATH=\"$PWD/bin:$PATH\"\n";
  start(script + program_script(demo + " child 'HELPER.EXE one'"));
  ASSERT_TRUE(wait_for("BACK")) << pane_text(pane_);
  EXPECT_EQ(file("child-ran"), "CHILD RAN one\n");
  EXPECT_EQ(pane_format(pane_, "#{alternate_on}"), "1");
  send_keys(pane_, {"x"});
  expect_terminal_given_back();
}

// Inside tmux the terminal is set up from descriptions of our own; a child
// program still gets the description search the user set.
TEST_F(TerminalRun, ChildProgramGetsTheUsersTerminalDescriptionSearch) {
  std::string script =
      "mkdir -p bin && printf '#!/bin/sh\\necho \"[${TERMINFO_DIRS-unset}]\" > child-saw\\n' > bin/helper "
      "&& chmod +x bin/helper\n"
      "export PATH=\"$PWD/bin:$PATH\"\n";
  for (const char* before : {"", "export TERMINFO_DIRS=/usr/share/terminfo\n"}) {
    start(script + before + program_script(demo + " child HELPER.EXE"));
    ASSERT_TRUE(wait_for("BACK")) << pane_text(pane_);
    EXPECT_EQ(file("child-saw"), std::string(*before ? "[/usr/share/terminfo]\n" : "[unset]\n"));
    send_keys(pane_, {"x"});
    expect_terminal_given_back();
    stop_pane(pane_);
  }
}

// Neither running nor stopped: gone, or ended and not yet collected.
bool process_runs(int pid) {
  std::string stat = read_file_text("/proc/" + std::to_string(pid) + "/stat");
  std::size_t end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
}

// A child that notes its process and the end signal it gets.
const char signal_noting_child[] =
    "mkdir -p bin && printf '#!/bin/sh\\ntrap \"echo TERM > child-term; exit 3\" TERM\\n"
    "echo $$ > child-pid\\nwhile :; do sleep 0.1; done\\n' > bin/helper && chmod +x bin/helper\n"
    "export PATH=\"$PWD/bin:$PATH\"\n";

TEST_F(TerminalRun, TerminationSignalDuringAChildEndsTheChildThenUs) {
  start(signal_noting_child + program_script(demo + " child HELPER.EXE"));
  ASSERT_TRUE(eventually([&] { return !file("child-pid").empty(); })) << pane_text(pane_);
  int child = std::atoi(file("child-pid").c_str());
  ASSERT_GT(child, 0);
  int pid = pane_child_pid(pane_);
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  expect_terminal_given_back();
  EXPECT_EQ(status(), std::to_string(128 + SIGTERM));
  EXPECT_EQ(file("child-term"), "TERM\n");
  EXPECT_TRUE(eventually([&] { return !process_runs(child); }, 20)) << "the child still runs";
}

TEST_F(TerminalRun, MissingChildGetsTheInterpretersMessageAndTheProgramGoesOn) {
  start(program_script(demo + " child NOSUCHPROG.EXE"));
  ASSERT_TRUE(wait_for("BACK")) << pane_text(pane_);
  send_keys(pane_, {"x"});
  expect_terminal_given_back();
  EXPECT_EQ(status(), "0");
}

// Bytes the process has read so far, from any file; -1 when unknown.
long bytes_read_by(int pid) {
  const std::string io = read_file_text("/proc/" + std::to_string(pid) + "/io");
  const std::size_t at = io.find("rchar: ");
  return at == std::string::npos ? -1 : std::atol(io.c_str() + at + 7);
}

TEST_F(TerminalRun, SmallWindowIsAskedToGrow) {
  start(program_script(demo), 70, 20);
  ASSERT_TRUE(wait_for("Please make this window at least 80 x 25.")) << pane_text(pane_);
  EXPECT_FALSE(shows("DEMO READY"));
  // Keys typed at the request are not acted on: the screen behind it waits
  // for a key of its own once it shows.
  const int pid = pane_child_pid(pane_);
  ASSERT_GT(pid, 0);
  const long read_before = bytes_read_by(pid);
  ASSERT_GE(read_before, 0);
  send_keys(pane_, {"x", "y"});
  // Both keys taken from the terminal before the size changes.
  EXPECT_TRUE(eventually([&] { return bytes_read_by(pid) >= read_before + 2; })) << bytes_read_by(pid);
  EXPECT_FALSE(ended()) << pane_text(pane_);
  resize_pane(pane_, 80, 25);
  ASSERT_TRUE(wait_for("DEMO READY")) << pane_text(pane_);
  EXPECT_FALSE(shows("Please make"));
  EXPECT_FALSE(eventually([&] { return ended(); }, 0.5)) << pane_text(pane_);
  send_keys(pane_, {"x"});
  expect_terminal_given_back();
}

// Terminal descriptions with delays in their strings (vt100's "$<5>"): the
// delay is the terminal's business and never shows as text.
TEST_F(TerminalRun, PaddingMarksNeverReachTheScreen) {
  for (const char* type : {"vt100", "vt102"}) {
    start(program_script("REAL_TERM=" + std::string(type) + "; export TERM=$REAL_TERM; " + demo));
    ASSERT_TRUE(wait_for("DEMO READY")) << type;
    send_keys(pane_, {"x"});
    expect_terminal_given_back();
    std::string text = pane_text(pane_);
    EXPECT_EQ(text.find("$<"), std::string::npos) << type << "\n" << text;
    EXPECT_TRUE(shows_row("DEMO READY")) << type << "\n" << text;
    stop_pane(pane_);
  }
}

TEST_F(TerminalRun, NoColorShowsTheScreenAsAMonochromeAdapter) {
  start(program_script(demo, "NO_COLOR=1"));
  ASSERT_TRUE(wait_for("DEMO READY"));
  ShownScreen screen = parse_capture(capture_pane(pane_));
  ASSERT_GE(screen.rows.size(), 1u);
  const ShownCell& bright = screen.rows[0][0];  // 15 on 1: intense on black
  EXPECT_EQ(bright.glyph, "D");
  EXPECT_EQ(bright.foreground, -1);
  EXPECT_EQ(bright.background, -1);
  EXPECT_TRUE(bright.bold);
  send_keys(pane_, {"x"});
  expect_terminal_given_back();
}

// The sound library's configuration for a test: its default device a file
// of raw samples written as they are taken, or a card that is not there.
const char alsa_file_device[] =
    "printf 'pcm.!default { type file slave.pcm { type null } file \"%s\" format raw }\\n' \"$PWD/tones.raw\" "
    "> alsa.conf; export ALSA_CONFIG_PATH=\"$PWD/alsa.conf\"\n";
const char alsa_missing_card[] =
    "printf 'pcm.!default { type hw card 7 }\\n' > alsa.conf; export ALSA_CONFIG_PATH=\"$PWD/alsa.conf\"\n";

TEST_F(TerminalRun, SoundLibraryWarningsStayOffTheScreen) {
  // No such card: the sound library complains on stderr when it is let.
  start(alsa_missing_card + program_script(demo + " tones 2>stderr.txt", "SKYVANE_SOUND=on"));
  ASSERT_TRUE(wait_for("DONE")) << pane_text(pane_);
  send_keys(pane_, {"x"});
  expect_terminal_given_back();
  EXPECT_EQ(file("stderr.txt"), "");
}

TEST_F(TerminalRun, RedirectedOutputGetsTheLastScreenAsText) {
  start(program_script(demo + " > screen.txt"));
  ASSERT_TRUE(wait_for("DEMO READY"));
  send_keys(pane_, {"x"});
  expect_terminal_given_back();
  EXPECT_EQ(file("screen.txt"), "DEMO READY\n");
}

TEST(NoTerminal, SaysSoAndEndsWithAFailure) {
  std::string folder = "/tmp/skyvane-no-terminal-" + std::to_string(getpid());
  std::string command = "mkdir -p " + folder + " && cd " + folder + " && setsid -w " + demo +
                        " </dev/null >out.txt 2>err.txt; echo $? > status.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(read_file_text(folder + "/status.txt"), "0\n");
  EXPECT_NE(read_file_text(folder + "/err.txt").find("needs a terminal"), std::string::npos);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Square-wave segments of a recording: runs of samples of one sign, grouped
// while their length stays the same (one tone).
struct RecordedTone {
  double frequency;  // Hz
  double seconds;
};

std::vector<RecordedTone> tones_in(const std::string& raw) {
  std::vector<int> runs;  // signed run lengths; 0 marks silence
  const auto* samples = reinterpret_cast<const std::int16_t*>(raw.data());
  std::size_t count = raw.size() / 2;
  int run = 0, sign = 0;
  for (std::size_t i = 0; i < count; ++i) {
    int s = samples[i] > 0 ? 1 : (samples[i] < 0 ? -1 : 0);
    if (s == sign) {
      ++run;
      continue;
    }
    if (sign != 0)
      runs.push_back(run);
    else if (run > 0)
      runs.push_back(0);
    sign = s;
    run = 1;
  }
  if (sign != 0) runs.push_back(run);
  std::vector<RecordedTone> tones;
  double group_samples = 0, group_runs = 0;
  auto close_group = [&] {
    if (group_runs >= 4) tones.push_back({44100.0 / (2 * group_samples / group_runs), group_samples / 44100.0});
    group_samples = group_runs = 0;
  };
  for (int length : runs) {
    if (length == 0) {
      close_group();
      continue;
    }
    double mean = group_runs > 0 ? group_samples / group_runs : length;
    if (std::abs(length - mean) > 2 + mean * 0.1) close_group();
    group_samples += length;
    group_runs += 1;
  }
  close_group();
  return tones;
}

TEST_F(TerminalRun, TonesAreSquareWavesOfTheirFrequencyAndLength) {
  start(alsa_file_device + program_script(demo + " tones", "SKYVANE_SOUND=on"));
  ASSERT_TRUE(wait_for("DONE")) << pane_text(pane_);
  // Wait until the last tone is in the file (0.8 s of samples).
  ASSERT_TRUE(eventually([&] {
    auto tones = tones_in(file("tones.raw"));
    return tones.size() >= 3 && file("tones.raw").size() > 2 * 44100 * 0.8;
  }));
  send_keys(pane_, {"x"});
  expect_terminal_given_back();
  std::vector<RecordedTone> tones = tones_in(file("tones.raw"));
  ASSERT_EQ(tones.size(), 3u);
  const RecordedTone expected[] = {{440, 9.1 / 18.2}, {880, 4.55 / 18.2}, {200, 1 / 18.2}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(tones[i].frequency, expected[i].frequency, expected[i].frequency * 0.02) << i;
    EXPECT_NEAR(tones[i].seconds, expected[i].seconds, 0.012) << i;
  }
}

}  // namespace

// Ctrl+Z in a shell with job control: the shell gets a usable terminal while
// the program is stopped, and `fg` brings the program back with its whole
// screen, colours included, still following window sizes and keys.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_pane.h"

namespace {

const std::string skyvane5 = SKYVANE5_PROGRAM;

bool same_cell(const ShownCell& a, const ShownCell& b) {
  if (!a.reported || !b.reported) return a.glyph == " " && b.glyph == " ";  // erased: its colour is not captured
  return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.blink == b.blink;
}

// The 25 x 80 screen at the top-left of the pane reads and looks as it did;
// any further rows and columns are blank.
bool shows_screen_at_top_left(const ShownScreen& shown, const ShownScreen& program) {
  if (shown.rows.size() < 25 || program.rows.size() < 25) return false;
  for (std::size_t row = 0; row < shown.rows.size(); ++row)
    for (std::size_t column = 0; column < shown.rows[row].size(); ++column) {
      const ShownCell& cell = shown.rows[row][column];
      if (row < 25 && column < 80) {
        if (!same_cell(cell, program.rows[row][column])) return false;
      } else if (cell.glyph != " ") {
        return false;
      }
    }
  return true;
}

class SuspendedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    pane_ = start_shell_pane();
    ASSERT_TRUE(eventually([&] { return shows(shell_prompt); }, 20)) << pane_text(pane_);
  }
  void TearDown() override { stop_pane(pane_); }

  std::string file(const std::string& name) const { return read_file_text(pane_.folder + "/" + name); }
  bool has_file(const std::string& name) const { return file_exists(pane_.folder + "/" + name) && !file(name).empty(); }
  bool shows(const std::string& text) const { return pane_text(pane_).find(text) != std::string::npos; }
  // The pane as it is once two captures in a row agree.
  ShownScreen settled_screen(int width = 80) const {
    std::string last = capture_pane(pane_);
    eventually(
        [&] {
          std::string now = capture_pane(pane_);
          bool same = now == last;
          last = now;
          return same;
        },
        20);
    return parse_capture(last, width);
  }
  // The pane at its new size shows the program's screen again.
  bool comes_back_as(const ShownScreen& program, int width, int height) const {
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    return eventually(
        [&] {
          if (pane_format(pane_, "#{pane_width}x#{pane_height}") != size) return false;
          ShownScreen shown = parse_capture(capture_pane(pane_), width);
          return static_cast<int>(shown.rows.size()) == height && shows_screen_at_top_left(shown, program);
        },
        30);
  }
  std::string rows_of(const ShownScreen& screen) const {
    std::string text;
    for (int row = 1; row <= static_cast<int>(screen.rows.size()); ++row) text += shown_row(screen, row) + "\n";
    return text;
  }
  std::string cursor() const { return pane_format(pane_, "#{cursor_x},#{cursor_y}"); }

  TmuxPane pane_;
};

TEST_F(SuspendedRun, StopAndForegroundGiveTheShellItsTerminalThenTheScreenBack) {
  type_command(pane_, "export TERM=tmux-256color SKYVANE_SOUND=off; stty -g > modes-before; " + skyvane5);
  ASSERT_TRUE(eventually([&] { return shows("PRESS  ANY  KEY  TO  START"); }, 30)) << pane_text(pane_);
  const ShownScreen start_screen = settled_screen();
  ASSERT_GE(start_screen.rows.size(), 25u);
  ASSERT_EQ(start_screen.rows[1][36].background, 19) << "the start screen in blue";
  const std::string start_cursor = cursor();

  send_keys(pane_, {"C-z"});
  ASSERT_TRUE(eventually([&] { return shows("Stopped") && pane_format(pane_, "#{alternate_on}") == "0"; }, 30))
      << pane_text(pane_);
  EXPECT_EQ(pane_format(pane_, "#{cursor_flag}"), "1");
  EXPECT_EQ(pane_format(pane_, "#{keypad_cursor_flag}"), "0");
  // A command typed now echoes and runs at Enter: the line discipline is
  // back in the shell's modes, exactly as they were before the start.
  type_command(pane_, "stty -g > modes-stopped");
  ASSERT_TRUE(eventually([&] { return has_file("modes-stopped"); }, 30)) << pane_text(pane_);
  EXPECT_TRUE(shows(std::string(shell_prompt) + "stty -g > modes-stopped")) << pane_text(pane_);
  EXPECT_EQ(file("modes-stopped"), file("modes-before"));

  type_command(pane_, "fg; echo $? > status");
  EXPECT_TRUE(comes_back_as(start_screen, 80, 25)) << rows_of(parse_capture(capture_pane(pane_)));
  EXPECT_EQ(pane_format(pane_, "#{alternate_on}"), "1");
  EXPECT_EQ(cursor(), start_cursor);

  // A larger window, then one too small (the terminal cuts what does not
  // fit), then 80 x 25 again: drawn at the top-left each time, whole.
  resize_pane(pane_, 100, 30);
  EXPECT_TRUE(comes_back_as(start_screen, 100, 30)) << rows_of(parse_capture(capture_pane(pane_), 100));
  resize_pane(pane_, 70, 20);
  EXPECT_TRUE(eventually([&] { return shows("Please make this window at least 80 x 25."); }, 30)) << pane_text(pane_);
  resize_pane(pane_, 80, 25);
  EXPECT_TRUE(comes_back_as(start_screen, 80, 25)) << rows_of(parse_capture(capture_pane(pane_)));

  // Keys still reach the program, and it ends as always.
  send_keys(pane_, {"x"});
  ASSERT_TRUE(eventually([&] { return shows("7 = EXIT TO DOS"); }, 30)) << pane_text(pane_);
  send_keys(pane_, {"7"});
  ASSERT_TRUE(eventually([&] { return shows("Press any KEY to exit."); }, 30)) << pane_text(pane_);
  send_keys(pane_, {"Enter"});
  ASSERT_TRUE(eventually([&] { return has_file("status"); }, 30)) << pane_text(pane_);
  EXPECT_EQ(file("status"), "0\n");
  EXPECT_EQ(pane_format(pane_, "#{alternate_on}"), "0");
  type_command(pane_, "stty -g > modes-after");
  ASSERT_TRUE(eventually([&] { return has_file("modes-after"); }, 30)) << pane_text(pane_);
  EXPECT_EQ(file("modes-after"), file("modes-before"));
}

}  // namespace

// A window of 80 x 24, the usual default of terminals and remote logins: the
// programs never print on row 25, so they show rows 1 to 24 and go on, cell
// for cell as in a window of 80 x 25. Smaller windows are still asked to grow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tmux_pane.h"

namespace {

const char grow_request[] = "Please make this window at least 80 x 25.";

std::string run_script(const std::string& program) {
  return "export TERM=tmux-256color SKYVANE_SOUND=off\n" + program + "\necho $? > status\n";
}

bool same_cell(const ShownCell& a, const ShownCell& b) {
  if (!a.reported || !b.reported) return a.glyph == b.glyph;  // erased: its colour is not captured
  return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.blink == b.blink;
}

// Where the 24 rows differ from the first 24 of the 25; "" when they do not.
std::string first_difference(const ShownScreen& short_screen, const ShownScreen& full) {
  if (short_screen.rows.size() != 24 || full.rows.size() != 25) return "wrong number of rows";
  for (std::size_t row = 0; row < 24; ++row)
    for (std::size_t column = 0; column < 80; ++column)
      if (!same_cell(short_screen.rows[row][column], full.rows[row][column]))
        return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
  return "";
}

// Rows as the screens show them (trailing blanks aside).
struct Row {
  int row;
  std::string text;
};

// The same program in a pane of 80 x 24 and one of 80 x 25, typed the same
// keys, step by step.
class ShortWindow : public ::testing::Test {
 protected:
  void start(const std::string& program) {
    short_ = start_pane(run_script(program), {.width = 80, .height = 24});
    full_ = start_pane(run_script(program), {.width = 80, .height = 25});
  }
  void TearDown() override {
    stop_pane(short_);
    stop_pane(full_);
  }
  void type(const std::vector<std::string>& keys) {
    send_keys(short_, keys);
    send_keys(full_, keys);
  }
  // Both panes show the text, then settle (two captures alike).
  bool both_show(const std::string& text) {
    return wait_for_text(short_, text) && wait_for_text(full_, text) && settled(short_) && settled(full_);
  }
  static bool settled(const TmuxPane& pane) {
    std::string last = capture_pane(pane);
    return eventually(
        [&] {
          std::string now = capture_pane(pane);
          bool same = now == last;
          last = now;
          return same;
        },
        20);
  }
  static bool rows_read(const ShownScreen& screen, const std::vector<Row>& rows, std::string* wrong) {
    for (const Row& expected : rows) {
      std::string shown = shown_row(screen, expected.row);
      while (!shown.empty() && shown.back() == ' ') shown.pop_back();
      if (shown != expected.text) {
        *wrong = "row " + std::to_string(expected.row) + " reads [" + shown + "]";
        return false;
      }
    }
    return true;
  }
  // The short pane reads the rows and matches the full one cell for cell,
  // the cursor included.
  void expect_same_screen(const std::vector<Row>& rows) {
    ShownScreen short_screen = parse_capture(capture_pane(short_));
    ShownScreen full = parse_capture(capture_pane(full_));
    std::string wrong;
    EXPECT_TRUE(rows_read(short_screen, rows, &wrong)) << wrong << "\n" << pane_text(short_);
    EXPECT_EQ(first_difference(short_screen, full), "") << pane_text(short_) << "\n" << pane_text(full_);
    EXPECT_EQ(pane_format(short_, "#{cursor_x},#{cursor_y}"), pane_format(full_, "#{cursor_x},#{cursor_y}"));
    EXPECT_EQ(pane_text(short_).find(grow_request), std::string::npos);
  }

  TmuxPane short_, full_;
};

const std::string skyvane5 = SKYVANE5_PROGRAM;

TEST_F(ShortWindow, StartScreenMenuAndListingShowWhole) {
  start(skyvane5);
  ASSERT_TRUE(both_show("PRESS  ANY  KEY  TO  START")) << pane_text(short_);
  expect_same_screen({{1, ""},
                      {2, "                                    Skyvane"},
                      {3, "                                  version 5.0"},
                      {5, "    The following information for installing satellite systems was gathered"},
                      {22, "                     PRESS  ANY  KEY  TO  START  THE  PROGRAM."},
                      {23, ""},
                      {24, ""}});

  type({"x"});
  ASSERT_TRUE(both_show("7 = EXIT TO DOS")) << pane_text(short_);
  expect_same_screen({{9, "                        1 = FIND FOCAL LENGTH & F/D RATIO"},
                      {23, "                            PLEASE ENTER YOUR SELECTION"}});

  // Look angles without a report, both bands, no look-up and no map; a
  // site typed as the user would. Keys typed ahead wait in the queue.
  type({"6", "2", "3", "N", "N"});
  for (const char* line : {"Atlanta", "GA", "33", "45", "0", "84", "23", "0", "-3"}) {
    send_text(short_, line);
    send_text(full_, line);
    type({"Enter"});
  }
  ASSERT_TRUE(both_show("THESE ARE THE C BAND SATELLITES")) << pane_text(short_);
  expect_same_screen(
      {{1, "Your location : Atlanta, GA"},
       // Each half's headings from its column 1 (1 and 41).
       {6, " SAT    SAT   ELEV      AZ      AZ " + std::string(5, ' ') + " SAT    SAT   ELEV      AZ      AZ"},
       {24, "         THESE ARE THE C BAND SATELLITES  ------  PRESS ANY KEY TO CONT."}});

  type({"x"});
  ASSERT_TRUE(both_show("THESE ARE THE KU BAND SATELLITES")) << pane_text(short_);
  expect_same_screen({{24, "          THESE ARE THE KU BAND SATELLITES ------ PRESS ANY KEY TO CONT."}});
}

TEST_F(ShortWindow, LookUpProgramsTitleScreenShowsWhole) {
  start(LOCFIND_PROGRAM);
  ASSERT_TRUE(both_show("Press any KEY to START")) << pane_text(short_);
  expect_same_screen({{23, "                             Press any KEY to START"}, {24, ""}});
}

// One row or one column short of 80 x 24: the request to grow, and the
// screen once the window has grown to 80 x 24.
TEST(ShortWindowTooSmall, IsAskedToGrowUntil80By24) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{80, 23}, {79, 24}}) {
    TmuxPane pane = start_pane(run_script(REAL_DEMO_PROGRAM), {.width = width, .height = height});
    EXPECT_TRUE(wait_for_text(pane, grow_request)) << width << "x" << height << "\n" << pane_text(pane);
    EXPECT_EQ(pane_text(pane).find("DEMO READY"), std::string::npos);
    resize_pane(pane, 80, 24);
    EXPECT_TRUE(wait_for_text(pane, "DEMO READY")) << pane_text(pane);
    EXPECT_EQ(pane_text(pane).find(grow_request), std::string::npos);
    send_keys(pane, {"x"});
    EXPECT_EQ(wait_for_exit(pane), 0);
    stop_pane(pane);
  }
}

}  // namespace

// What each number typed at the state list does.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "locfind/selection.h"
#include "locfind/state_choices.h"
#include "tests/locfind/locfind_run.h"

::testing::AssertionResult is_state_list(const Console& con);  // screens_test.cpp

namespace {

using locfind::SelectionAction;

// One table serves two tests: the whole program run from typed text, and classify_selection on the
// number alone.
struct SelectionCase {
  const char* typed;
  SelectionAction action;
  int state;  // for view_state
};

// Exactly 53 leads to the exit screen and anything above it is refused, so 1E3, which is 1000,
// gets the tone. Below 53 only the whole numbers 1 to 52 open a state; 52.9, 2.5, 0, -1 and an
// empty line just beep. &H9 is hexadecimal 9.
const SelectionCase selection_cases[] = {
    {"53", SelectionAction::exit_screen, 0}, {"53.0", SelectionAction::exit_screen, 0},
    {"53.5", SelectionAction::refuse, 0},    {"54", SelectionAction::refuse, 0},
    {"1E3", SelectionAction::refuse, 0},     {"52.9", SelectionAction::beep_only, 0},
    {"0", SelectionAction::beep_only, 0},    {"", SelectionAction::beep_only, 0},
    {"-1", SelectionAction::beep_only, 0},   {"2.5", SelectionAction::beep_only, 0},
    {"0.5", SelectionAction::beep_only, 0},  {"1", SelectionAction::view_state, 1},
    {"1.0", SelectionAction::view_state, 1}, {"&H9", SelectionAction::view_state, 9},
    {"52", SelectionAction::view_state, 52},
};

// The state files the pager was started on, in order.
std::vector<std::string> files_shown() {
  // The expected line names "less" because LocfindRun sets that pager. A wrong line is reported
  // without stopping, so the files are still collected.
  std::vector<std::string> files;
  for (const ChildCommand& child : headless::children()) {
    EXPECT_EQ(child.line, "less \"$1\"");
    files.insert(files.end(), child.arguments.begin(), child.arguments.end());
  }
  return files;
}

}  // namespace

TEST(LocfindSelection, EachTypedLineGetsItsAnswer) {
  for (const SelectionCase& c : selection_cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    LocfindRun run;
    headless::push_key("x");
    headless::type_line(c.typed);
    run.run();
    // Each answer ends in a wait, either at the exit screen or back at the prompt of the list.
    ASSERT_TRUE(run.end.waiting());
    // The key that leaves the title has already beeped once.
    int start_beep = 1;
    switch (c.action) {
      case SelectionAction::exit_screen:
        EXPECT_NE(row_text(run.con.screen, 20).find("Press any KEY to Exit"), std::string::npos);
        EXPECT_EQ(headless::bells(), start_beep);
        EXPECT_EQ(tone_story(), "");
        break;
      case SelectionAction::refuse:
        EXPECT_TRUE(is_state_list(run.con));
        EXPECT_EQ(headless::bells(), start_beep) << "the tone takes the place of the beep";
        EXPECT_EQ(tone_story(), "50Hz/2t");
        break;
      // Both actions return to the list with one more beep; only the files compared below tell
      // them apart.
      case SelectionAction::beep_only:
      case SelectionAction::view_state:
        EXPECT_TRUE(is_state_list(run.con));
        EXPECT_EQ(headless::bells(), start_beep + 1);
        EXPECT_EQ(tone_story(), "");
        break;
    }
    std::vector<std::string> expected_files;
    // Cutting the first five characters of the command leaves the file name, which data_file joins
    // to the data directory.
    if (c.action == SelectionAction::view_state)
      expected_files.push_back(data_file(std::string(locfind::state_list_command(c.state)).substr(5)));
    // This runs for every action, so an answer that opens no state must also start no pager.
    EXPECT_EQ(files_shown(), expected_files);
  }
}

TEST(LocfindSelection, ClassificationFollowsTheOrderOfTheTests) {
  for (const SelectionCase& c : selection_cases) {
    // std::stof throws on an empty text and on "&H9".
    if (!*c.typed || c.typed[0] == '&') continue;  // typed forms that only the reader knows
    locfind::Selection s = locfind::classify_selection(std::stof(c.typed));
    EXPECT_EQ(s.action, c.action) << c.typed;
    EXPECT_EQ(s.state, c.state) << c.typed;
  }
  // Values the reader can hand over although nobody types them like this.
  EXPECT_EQ(locfind::classify_selection(INFINITY).action, SelectionAction::refuse);
  EXPECT_EQ(locfind::classify_selection(-INFINITY).action, SelectionAction::beep_only);
  // The nearest floats on either side of 53 must not round to the exit, and the one just above 1
  // is not state 1.
  EXPECT_EQ(locfind::classify_selection(std::nextafter(53.0f, 0.0f)).action, SelectionAction::beep_only);
  EXPECT_EQ(locfind::classify_selection(std::nextafter(53.0f, 100.0f)).action, SelectionAction::refuse);
  EXPECT_EQ(locfind::classify_selection(std::nextafter(1.0f, 2.0f)).action, SelectionAction::beep_only);
}

// The script goes through two states, a refusal and a beep before it leaves. If the number of an
// earlier visit were kept, 2.5 might show Delaware again and add a third file. The last "x"
// answers the exit screen, so the run ends with status 0.
TEST(LocfindSelection, SeveralVisitsEachReadAFreshSelection) {
  LocfindRun run;
  headless::push_key("x");
  headless::type_line("1");
  headless::type_line("60");
  headless::type_line("8");
  headless::type_line("2.5");
  headless::type_line("53");
  headless::push_key("x");
  run.run();
  EXPECT_EQ(run.end.exit_status, 0);
  EXPECT_EQ(files_shown(), (std::vector<std::string>{data_file("LL-AL"), data_file("LL-DE")}));
  EXPECT_EQ(headless::bells(), 4);     // start, 1, 8, 2.5
  EXPECT_EQ(tone_story(), "50Hz/2t");  // 60
}

// The bell count stays at the start key's one: the text is turned back at the input and never
// counts as 0, which would beep.
TEST(LocfindSelection, TextThatIsNoNumberIsAskedForAgain) {
  LocfindRun run;
  headless::push_key("x");
  headless::type_line("Alabama");
  run.run();
  ASSERT_TRUE(run.end.waiting());
  EXPECT_NE(screen_text(run.con.screen).find("Redo from start"), std::string::npos);
  EXPECT_EQ(headless::bells(), 1);
  EXPECT_TRUE(headless::commands().empty());
}

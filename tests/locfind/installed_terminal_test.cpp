// The installed program in a real terminal: installed under a long folder
// and started from another one, with the real pager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/tmux_pane.h"

namespace fs = std::filesystem;

namespace {

const char* const list_shown[] = {"L I S T    O F    S T A T E S", "53. To Exit", "Enter your Selection"};

bool shows(const TmuxPane& pane, const std::string& text) { return pane_text(pane).find(text) != std::string::npos; }

bool shows_list(const TmuxPane& pane) {
  for (const char* text : list_shown)
    if (!shows(pane, text)) return false;
  return true;
}

class InstalledLocfind : public ::testing::Test {
 protected:
  // One installation for the suite, its prefix well over a hundred characters.
  static void SetUpTestSuite() {
    top_ = std::make_unique<TempFolder>("skyvane-install");
    if (top_->path.empty()) return;
    prefix_ =
        top_->path.string() + "/an/installation/prefix/deep/enough/to/pass/the/whole/length/of/a/typed/command/line";
    const std::string install = "cmake --install " + shell_quoted(SKYVANE_BUILD_DIR) + " --prefix " +
                                shell_quoted(prefix_) + " >/dev/null 2>&1";
    installed_ = std::system(install.c_str()) == 0 && fs::exists(prefix_ + "/bin/locfind");
  }
  static void TearDownTestSuite() { top_.reset(); }

  void SetUp() override {
    if (std::system("command -v less >/dev/null 2>&1") != 0) GTEST_SKIP() << "less is not installed";
    ASSERT_TRUE(installed_) << "the build tree could not be installed under " << prefix_;
    ASSERT_GT(prefix_.size(), 100u);
  }
  void TearDown() override { stop_pane(pane_); }

  // From the start key to the state list, PAGER as given.
  void start_at_list(const std::string& pager) {
    pane_ =
        start_pane(shell_quoted(prefix_ + "/bin/locfind"), {.environment = {"PAGER=" + pager, "LESS=", "LESSOPEN="}});
    ASSERT_EQ(pane_.error, "");
    ASSERT_TRUE(wait_for_text(pane_, "Press any KEY to START")) << pane_text(pane_);
    send_keys(pane_, {"x"});
    ASSERT_TRUE(eventually([&] { return shows_list(pane_); })) << pane_text(pane_);
  }
  static std::string state_files() { return prefix_ + "/share/skyvane/locfind"; }

  static inline std::unique_ptr<TempFolder> top_;
  static inline std::string prefix_;
  static inline bool installed_ = false;
  TmuxPane pane_;
};

TEST_F(InstalledLocfind, LongPrefixStillShowsTheStateFileAndTheListAfterIt) {
  start_at_list("");
  send_keys(pane_, {"1", "Enter"});
  ASSERT_TRUE(wait_for_text(pane_, "Alabama: latitude and longitude")) << pane_text(pane_);
  EXPECT_FALSE(shows(pane_, "Illegal function call"));
  send_keys(pane_, {"q"});
  ASSERT_TRUE(eventually([&] { return shows_list(pane_); })) << pane_text(pane_);
  send_keys(pane_, {"5", "3", "Enter"});
  ASSERT_TRUE(wait_for_text(pane_, "Press any KEY to Exit")) << pane_text(pane_);
  send_keys(pane_, {"x"});
  EXPECT_EQ(wait_for_exit(pane_), 0);
}

// A viewer that can only say why it cannot show the file: its message stays
// until a key, and the key brings the list back.
struct FailedViewer {
  const char* name;
  const char* pager;
  const char* choice;
  const char* state_file;  // made unusable first: "" for none
  bool as_folder;          // a folder in its place, else removed
  const char* message;
};

void PrintTo(const FailedViewer& c, std::ostream* out) { *out << c.name; }

class ViewerMessage : public InstalledLocfind, public ::testing::WithParamInterface<FailedViewer> {};

TEST_P(ViewerMessage, StaysUntilAKeyThenTheListComesBack) {
  const FailedViewer& c = GetParam();
  if (*c.state_file) {
    const fs::path file = fs::path(state_files()) / c.state_file;
    fs::remove_all(file);
    if (c.as_folder) fs::create_directory(file);
  }
  start_at_list(c.pager);
  send_keys(pane_, {c.choice, "Enter"});
  std::string screen;
  ASSERT_TRUE(wait_for_text(pane_, c.message, 10, &screen)) << screen;
  // Long past any flash: the message is still there, the list is not.
  EXPECT_FALSE(eventually([&] { return !shows(pane_, c.message) || shows_list(pane_); }, 1.0)) << pane_text(pane_);
  send_keys(pane_, {"x"});
  ASSERT_TRUE(eventually([&] { return shows_list(pane_); })) << pane_text(pane_);
  EXPECT_FALSE(shows(pane_, c.message));
  // The key was the message's: nothing of it at the selection prompt.
  EXPECT_FALSE(shows(pane_, "Enter your Selection x")) << pane_text(pane_);
}

INSTANTIATE_TEST_SUITE_P(
    Viewers, ViewerMessage,
    ::testing::Values(FailedViewer{"missing_state_file", "", "2", "LL-AK", false, "No such file"},
                      FailedViewer{"unreadable_state_file", "", "3", "LL-AZ", true, "is a directory"},
                      FailedViewer{"missing_file_in_a_pager_that_ends_well", "more", "4", "LL-AR", false,
                                   "cannot open"},
                      FailedViewer{"pager_that_is_no_program", "no-such-pager-here", "5", "", false, "not found"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace

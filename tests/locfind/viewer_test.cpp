// From a choice of the list to the command line that shows the state file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/program_end.h"
#include "console/shell_quote.h"
#include "host/data_folder.h"
#include "locfind/state_choices.h"
#include "locfind/viewer.h"
#include "tests/locfind/locfind_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string state_file(const TempFolder& folder, const std::string& name) {
  return folder.write(name, "a state file\n");
}

// What /bin/sh makes of a word: the text printf receives.
std::string shell_word(const std::string& word) {
  std::string command = "printf %s " + word;
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

}  // namespace

TEST(LocfindViewer, EveryChoiceNamesItsStateFile) {
  struct Case {
    int number;
    const char* command;
  };
  const Case cases[] = {
      {1, "LIST LL-AL"},  {2, "LIST LL-AK"},
      {4, "LIST LL-AR"},  {8, "LIST LL-DE"},
      {9, "LIST LL-DC"},  {16, "LIST LL-IA"},
      {20, "LIST LL-ME"}, {22, "LIST LL-MA"},
      {26, "LIST LL-MO"}, {40, "LIST LL-PR"},
      {48, "LIST LL-VA"}, {51, "LIST LL-WI"},
      {52, "LIST LL-WY"}, {0, ""},
      {53, ""},           {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(locfind::state_list_command(c.number), c.command) << c.number;
  EXPECT_EQ(locfind::viewer_command[7].state, "Deleware");
  EXPECT_EQ(locfind::viewer_command[8].state, "D.C.");
  EXPECT_EQ(locfind::viewer_command[39].state, "Puerto Rico");
}

TEST(LocfindViewer, StateFileNameIsTheViewersArgument) {
  const std::pair<const char*, const char*> cases[] = {
      {"LIST LL-AL", "LL-AL"}, {"LIST LL-WY", "LL-WY"}, {"LL-AL", ""}, {"", ""}, {"LIST", ""},
  };
  for (auto [command, name] : cases) EXPECT_EQ(locfind::state_file_name(command), name) << command;
}

TEST(LocfindViewer, PagerIsTheUsersThenLessThenMore) {
  struct Case {
    const char* pager_variable;
    bool less_found;
    const char* pager;
  };
  const Case cases[] = {
      {"most", true, "most"},  {"less -R", false, "less -R"}, {"", true, "less"},
      {nullptr, true, "less"}, {"", false, "more"},           {nullptr, false, "more"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(locfind::choose_pager(c.pager_variable, c.less_found), c.pager)
        << (c.pager_variable ? c.pager_variable : "(unset)") << " " << c.less_found;
}

TEST(LocfindViewer, QuotedPathReachesThePagerUnchanged) {
  const char* paths[] = {"/usr/share/skyvane/locfind/LL-AL",
                         "/home/my dish/LL-AL",
                         "/it's/LL-AL",
                         "/$HOME/`id`/LL-AL",
                         "/a\\b/\"c\"/LL-AL",
                         "/semi;colon&/LL-AL",
                         ""};
  for (const char* path : paths) EXPECT_EQ(shell_word(quote_for_shell(path)), path);
  EXPECT_EQ(quote_for_shell("/it's"), "'/it'\\''s'");
}

TEST(LocfindViewer, StateFileIsLookedForInTheFoldersInOrder) {
  TempFolder first("locfind-viewer-first");
  TempFolder second("locfind-viewer-second");
  std::string in_second = state_file(second, "LL-AL");
  std::vector<std::string> folders{first.path.string(), second.path.string()};
  EXPECT_EQ(locfind::find_state_file("LL-AL", folders), in_second);
  std::string in_first = state_file(first, "LL-AL");
  EXPECT_EQ(locfind::find_state_file("LL-AL", folders), in_first);
  // Nowhere: where it belongs, for the pager to report.
  EXPECT_EQ(locfind::find_state_file("LL-WY", folders), (first.path / "LL-WY").string());
  // A folder of that name is no state file.
  fs::create_directories(first.path / "LL-DC");
  EXPECT_EQ(locfind::find_state_file("LL-DC", folders), (first.path / "LL-DC").string());
}

// What /bin/sh -c runs for the pager's line given its argument, with a
// printing stand-in for the pager.
std::string as_run(const ChildCommand& command) {
  std::string line = command.line;
  line.replace(0, line.find(' '), "printf '%s|'");
  std::string shell = "sh -c " + quote_for_shell(line) + " sh";
  for (const std::string& word : command.arguments) shell += " " + quote_for_shell(word);
  return shell_word("\"$(" + shell + ")\"");
}

TEST(LocfindViewer, PagerGetsTheFileAsAnArgumentOfItsOwn) {
  TempFolder folder("locfind-viewer-it's here");
  const std::string found = state_file(folder, "LL-AL");
  locfind::ViewerSetup setup{"less", {"/no/such/folder", folder.path.string()}};
  ChildCommand command = locfind::pager_command("LIST LL-AL", setup);
  EXPECT_EQ(command.arguments, std::vector<std::string>{found});
  EXPECT_EQ(as_run(command), found + "|");
  EXPECT_FALSE(command.keep_screen);
  EXPECT_EQ(locfind::pager_command("DIR", setup).line, "");

  // However deep and oddly named the folder, the line stays short: the path
  // is no part of it.
  const fs::path deep = folder.path / std::string(150, 'd') / "$HOME `id` \"q\"";
  fs::create_directories(deep);
  std::ofstream(deep / "LL-WY") << "a state file\n";
  setup.data_dirs = {deep.string()};
  command = locfind::pager_command("LIST LL-WY", setup);
  EXPECT_LE(command.line.size(), longest_child_command) << command.line;
  EXPECT_EQ(as_run(command), (deep / "LL-WY").string() + "|");
}

TEST(LocfindViewer, FileThatCannotBeShownKeepsThePagersMessage) {
  TempFolder folder("locfind-viewer-unreadable");
  state_file(folder, "LL-AL");
  fs::create_directories(folder.path / "LL-DC");
  locfind::ViewerSetup setup{"more", {folder.path.string()}};
  const std::pair<const char*, bool> cases[] = {
      {"LIST LL-AL", false},  // there and readable
      {"LIST LL-WY", true},   // missing
      {"LIST LL-DC", true},   // a folder of that name
  };
  for (auto [list_command, keep] : cases)
    EXPECT_EQ(locfind::pager_command(list_command, setup).keep_screen, keep) << list_command;
}

std::string contents(const fs::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The installation's own files, never one of the same name in the folder the
// program is started from; the build tree is laid out as an installation.
TEST(LocfindViewer, StateFilesAreTheInstallationsWhereverItIsStarted) {
  TempFolder here("locfind-viewer-here");
  state_file(here, "LL-AL");
  fs::path before = fs::current_path();
  fs::current_path(here.path);
  locfind::ViewerSetup setup = locfind::discover_viewer_setup();
  std::string found = locfind::find_state_file("LL-AL", setup.data_dirs);
  fs::current_path(before);
  // The pager is looked for only when a state is chosen.
  EXPECT_TRUE(setup.pager.empty());
  locfind::find_pager(setup);
  EXPECT_FALSE(setup.pager.empty());
  ASSERT_EQ(setup.data_dirs.size(), 1u);
  EXPECT_EQ(found, data_folder() + "/locfind/LL-AL");
  EXPECT_NE(fs::weakly_canonical(found), fs::weakly_canonical(here.path / "LL-AL"));
  EXPECT_EQ(contents(found), contents(data_file("LL-AL")));
}

// Finding the interpreter and the programs a command line names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/command_search.h"
#include "tests/support/temp_folder.h"

namespace {

// Two folders of files, some of them programs.
class ProgramFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stopping here keeps the paths below from being built on an empty base, which would put them
    // at the root of the file system.
    ASSERT_FALSE(folder_.path.empty());
    base_ = folder_.path.string();
    first_ = base_ + "/first";
    // The space and the apostrophe make quoting matter in the command line test.
    second_ = base_ + "/it's second";
    mkdir(first_.c_str(), 0755);
    mkdir(second_.c_str(), 0755);
    make(first_ + "/northdev", true);
    make(first_ + "/list.com", true);
    // Has the right name but no execute permission, so it must be passed over.
    make(first_ + "/notes.exe", false);
    make(first_ + "/tool", true);
    make(first_ + "/TOOL", true);
    // Folders carry execute bits too, so permission alone would not rule this out.
    mkdir((first_ + "/folder.exe").c_str(), 0755);
    make(second_ + "/northdev", true);
    make(second_ + "/locfind", true);
  }
  static void make(const std::string& path, bool program) {
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), program ? 0755 : 0644);
  }
  TempFolder folder_{"skyvane-search"};
  std::string base_, first_, second_;
};

TEST_F(ProgramFolders, NamesAsUsersTypeThem) {
  std::vector<std::string> folders{first_, second_};
  struct Case {
    const char* name;
    std::string expected;
  };
  // Case is ignored and a typed .exe or .com is not binding: list.exe finds list.com, and
  // NORTHDEV.EXE finds a file with no extension. An empty result means nothing was found.
  const Case cases[] = {
      {"NORTHDEV.EXE", first_ + "/northdev"},  // first folder wins
      {"northdev.exe", first_ + "/northdev"},
      {"NorthDev", first_ + "/northdev"},
      {"northdev.com", first_ + "/northdev"},
      {"LOCFIND.EXE", second_ + "/locfind"},
      {"LIST", first_ + "/list.com"},
      {"list.exe", first_ + "/list.com"},
      {"TOOL", first_ + "/TOOL"},  // the exact spelling wins
      {"tool", first_ + "/tool"},
      {"NOTES", ""},       // not a program
      {"FOLDER.EXE", ""},  // a folder
      {"MISSING.EXE", ""},
      {"", ""},
      {"./northdev", ""},  // a path is left to the interpreter
      {"..", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(find_program(c.name, folders), c.expected) << c.name;
}

TEST_F(ProgramFolders, CommandLinesGetTheProgramsPathQuoted) {
  // The order is the reverse of the previous test's, so northdev now comes from the folder with
  // the apostrophe.
  std::vector<std::string> folders{second_, first_};
  struct Case {
    const char* command;
    std::string expected;
  };
  // Just the first word is replaced; the blanks around it and the arguments stay as typed, and a
  // command that is not found comes back unchanged.
  const Case cases[] = {
      {"NORTHDEV.EXE", "'" + base_ + "/it'\\''s second/northdev'"},
      {"LIST LL-AL", "'" + first_ + "/list.com' LL-AL"},
      {"  LIST  LL-WY", "  '" + first_ + "/list.com'  LL-WY"},
      {"MISSING.EXE /X", "MISSING.EXE /X"},
      {"", ""},
      {"   ", "   "},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_command(c.command, folders), c.expected) << c.command;
}

TEST(CommandSearch, InterpreterFromTheEnvironment) {
  struct Case {
    const char* name;
    std::vector<const char*> entries;
    std::string expected;
  };
  // COMSPEC set to nothing yields an empty path, unlike a missing COMSPEC, which falls back to
  // /bin/sh.
  const Case cases[] = {
      {"first COMSPEC wins", {"PATH=/bin", "COMSPEC=/bin/bash", "COMSPEC=/bin/dash"}, "/bin/bash"},
      {"upper case only", {"comspec=/bin/bash"}, "/bin/sh"},
      {"the whole name", {"COMSPECS=/bin/bash", "XCOMSPEC=/bin/bash"}, "/bin/sh"},
      {"empty value", {"COMSPEC="}, ""},
      {"none", {}, "/bin/sh"},
  };
  for (const Case& c : cases) {
    std::vector<char*> environment;
    for (const char* entry : c.entries) environment.push_back(const_cast<char*>(entry));
    environment.push_back(nullptr);
    EXPECT_EQ(interpreter_path(environment.data()), c.expected) << c.name;
  }
  EXPECT_EQ(interpreter_path(nullptr), "/bin/sh");
}

TEST(CommandSearch, QuotingForTheShell) {
  struct Case {
    std::string text, expected;
  };
  // Inside single quotes the shell expands nothing, but a quote cannot appear there: the string is
  // closed, the quote added with a backslash, and the string opened again. Empty text becomes a
  // pair of quotes so that it still counts as an argument.
  const Case cases[] = {
      {"/usr/bin/x", "'/usr/bin/x'"}, {"a b", "'a b'"}, {"it's", "'it'\\''s'"}, {"$HOME`x`", "'$HOME`x`'"}, {"", "''"}};
  for (const Case& c : cases) EXPECT_EQ(quote_for_shell(c.text), c.expected) << c.text;
}

TEST(CommandSearch, FoldersAreTheProgramsOwnThenThoseOfPath) {
  char own[4096];
  ssize_t length = readlink("/proc/self/exe", own, sizeof own - 1);
  ASSERT_GT(length, 0);
  // readlink adds no terminator, so the length it returned sets the end.
  std::string path(own, static_cast<std::size_t>(length));
  std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/usr/local/bin:/usr/bin", 1);
  std::vector<std::string> folders = program_folders();
  // PATH is put back before the comparison, so later tests do not see the changed one whatever the
  // outcome.
  setenv("PATH", saved.c_str(), 1);
  const std::vector<std::string> expected{path.substr(0, path.rfind('/')), "/usr/local/bin", "/usr/bin"};
  EXPECT_EQ(folders, expected);
}

// A program of the same name in the folder the user starts from must not run
// instead of ours, which is on PATH.
TEST_F(ProgramFolders, CurrentFolderIsNotSearched) {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The exact spelling would win if this folder were searched first, so searching the current
  // folder would show up in the result.
  make(first_ + "/SATPROBE", true);
  make(second_ + "/satprobe.exe", true);
  ASSERT_EQ(chdir(first_.c_str()), 0);
  std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", second_.c_str(), 1);
  std::string found = find_program("SATPROBE.EXE", program_folders());
  setenv("PATH", saved.c_str(), 1);
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(found, second_ + "/satprobe.exe");
}

}  // namespace

// The description search inside tmux: our folder first, and every
// description the system has still found through the list.
#include <gtest/gtest.h>

#include <curses.h>
#include <term.h>
#include <cstdlib>
#include <string>

#include "console/real/tmux_terminfo.h"

namespace {

// An empty entry makes the terminal library invent a folder name it never
// frees; the sanitizers report it whenever its search list is renewed.
bool has_empty_entry(const std::string& dirs) {
  return dirs.empty() || dirs.front() == ':' || dirs.back() == ':' || dirs.find("::") != std::string::npos;
}

TEST(TmuxTerminfo, OurFolderComesFirstAndNoEntryIsEmpty) {
  struct Case {
    const char* old;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, "/opt/sv/terminfo"},
      {"", "/opt/sv/terminfo"},
      {"/usr/share/terminfo", "/opt/sv/terminfo:/usr/share/terminfo"},
      {"/a:/b", "/opt/sv/terminfo:/a:/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old == nullptr ? "unset" : c.old);
    const std::string dirs = terminfo_dirs_with_first("/opt/sv/terminfo", c.old);
    EXPECT_EQ(dirs, c.expected);
    if (c.old == nullptr || c.old[0] == '\0') {
      EXPECT_FALSE(has_empty_entry(dirs));
    }
  }
}

// With only a folder of our own listed, the system's descriptions are still
// searched after it: every type a user may have outside tmux is found.
TEST(TmuxTerminfo, SystemDescriptionsAreFoundAfterOurFolder) {
  const char* old = std::getenv("TERMINFO_DIRS");
  const std::string saved = old != nullptr ? old : "";
  setenv("TERMINFO_DIRS", terminfo_dirs_with_first("/nonexistent/terminfo", nullptr).c_str(), 1);
  for (const char* type : {"xterm", "vt100", "screen-256color", "tmux-256color", "linux"}) {
    int error = 0;
    EXPECT_EQ(setupterm(type, 1, &error), OK) << type;
    EXPECT_EQ(error, 1) << type;
    if (cur_term != nullptr) del_curterm(cur_term);
    cur_term = nullptr;
  }
  if (old != nullptr)
    setenv("TERMINFO_DIRS", saved.c_str(), 1);
  else
    unsetenv("TERMINFO_DIRS");
}

}  // namespace

/*
 * Puts a folder of terminal descriptions first in TERMINFO_DIRS when running inside tmux, and
 * later puts the variable back. The returned record links the two steps: it stays unchanged when a
 * check fails, and restoring then does nothing.
 */
#include "console/real/tmux_terminfo.h"

#include <sys/stat.h>
#include <cstdlib>
#include <string_view>

#include "host/data_folder.h"

bool terminal_is_tmux(const char* term, const char* tmux) {
  std::string_view type = term != nullptr ? term : "";
  if (type.starts_with("tmux")) return true;
  return type.starts_with("screen") && tmux != nullptr && tmux[0] != '\0';
}

std::string terminfo_dirs_with_first(const std::string& folder, const char* old) {
  if (old == nullptr || old[0] == '\0') return folder;
  // Folder "/a" with old list "/b:/c" gives "/a:/b:/c".
  return folder + ":" + old;
}

TerminfoDirs prefer_own_tmux_descriptions() {
  TerminfoDirs saved;
  if (!terminal_is_tmux(std::getenv("TERM"), std::getenv("TMUX"))) return saved;
  std::string folder = data_folder();
  if (folder.empty()) return saved;
  folder += "/terminfo";
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return saved;
  const char* old = std::getenv("TERMINFO_DIRS");
  saved.changed = true;
  saved.was_set = old != nullptr;
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (old != nullptr) saved.old_value = old;
  setenv("TERMINFO_DIRS", terminfo_dirs_with_first(folder, old).c_str(), 1);
  return saved;
}

void restore_terminfo_dirs(const TerminfoDirs& saved) {
  if (!saved.changed) return;
  // A variable that was unset is removed again, not left behind empty.
  if (saved.was_set)
    setenv("TERMINFO_DIRS", saved.old_value.c_str(), 1);
  else
    unsetenv("TERMINFO_DIRS");
}

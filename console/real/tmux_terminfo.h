#pragma once

#include <string>

// tmux honours background colour erase, erasing characters and repeating one,
// but its terminal descriptions do not say so, and a coloured screen then
// goes out blank by blank. The build compiles descriptions that say so into
// the data folder's terminfo folder; inside tmux they are looked up first.

// Whether the terminal is tmux: a tmux type, or a screen type with TMUX set
// (a screen type elsewhere may be GNU screen).
bool terminal_is_tmux(const char* term, const char* tmux);

// TERMINFO_DIRS as it was, to put back once the terminal is set up.
struct TerminfoDirs {
  bool changed = false;
  bool was_set = false;
  std::string old_value;
};

// TERMINFO_DIRS with folder first and the list it had (old, null when
// unset) after it. No entry is left empty: the library searches its own
// folders after the listed ones anyway, and the name it makes up for an
// empty entry is never freed (a leak report under the sanitizers).
std::string terminfo_dirs_with_first(const std::string& folder, const char* old);

// Inside tmux with our descriptions present: their folder first in
// TERMINFO_DIRS, the places searched before still searched after it.
TerminfoDirs prefer_own_tmux_descriptions();
void restore_terminfo_dirs(const TerminfoDirs& saved);

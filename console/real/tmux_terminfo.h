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

// Inside tmux with our descriptions present: their folder first in
// TERMINFO_DIRS, the places searched before still searched after it.
TerminfoDirs prefer_own_tmux_descriptions();
void restore_terminfo_dirs(const TerminfoDirs& saved);

#include "northdev/terminal_colours.h"

// term.h defines many short macros; it stays inside this file.
#include <curses.h>
#include <term.h>

int terminal_colours(int fd) {
  int status = 0;
  if (setupterm(nullptr, fd, &status) != OK || status != 1) return 0;
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  return colours > 0 ? colours : -1;
}

/*
 * Loads the terminfo entry, copies what is needed into a plain struct and frees the entry again.
 * The library works through the global cur_term, so the caller's value is saved first and put back
 * on both ways out.
 */
#include "termpic/terminal_controls.h"

// term.h defines many short macros; it stays inside this file.
#include <curses.h>
#include <term.h>

namespace {

std::string string_capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
  // both become empty.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace

TerminalControls read_terminal_controls(int fd) {
  TerminalControls controls;
  int found = 0;
  TERMINAL* previous = cur_term;
  // With a place for the status, setupterm returns on failure instead of ending the program.
  if (setupterm(nullptr, fd, &found) != OK || found != 1) {
    cur_term = previous;
    return controls;
  }
  controls.described = true;
  const int colours = tigetnum(const_cast<char*>("colors"));
  controls.colours = colours > 0 ? colours : -1;
  controls.rgb = tigetflag(const_cast<char*>("RGB")) > 0;
  controls.tc = tigetflag(const_cast<char*>("Tc")) > 0;
  controls.cursor_move = string_capability("cup");
  controls.plain = string_capability("sgr0");
  controls.ink = string_capability("setaf");
  controls.paper = string_capability("setab");
  controls.ask_attributes = string_capability("u9");
  // The strings were copied above, so freeing the entry leaves them intact.
  del_curterm(cur_term);
  cur_term = previous;
  return controls;
}

/*
 * Gathers the facts in order, description, environment, answers, then size, and hands them to
 * choose_picture. The controls must be settled first, since both the environment facts and the
 * question to the terminal use them.
 */
#include "termpic/terminal_examine.h"

#include "termpic/terminal_query.h"

#include <sys/ioctl.h>

PictureSetup examine_terminal(const TerminalSession& session, char** envp) {
  TerminalControls controls = read_terminal_controls(session.output_fd);
  if (!controls.described) controls = plain_controls();
  TerminalFacts facts = environment_facts(envp, controls);
  if (worth_asking(facts)) {
    facts.answers = ask_terminal(session.input_fd, session.output_fd, controls.ask_attributes, may_ask_kitty(facts));
  }
  winsize size{};
  // A terminal may report success with a size of zero, which would divide by zero below.
  if (::ioctl(session.output_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    size.ws_col = 80;
    size.ws_row = 25;
    size.ws_xpixel = 0;
    size.ws_ypixel = 0;
  }
  // Zero stands for an unknown cell size, which fit_canvas treats as 1:2.
  const int cell_width = size.ws_xpixel ? size.ws_xpixel / size.ws_col : 0;
  const int cell_height = size.ws_ypixel ? size.ws_ypixel / size.ws_row : 0;
  return choose_picture(facts, controls, size.ws_col, size.ws_row, cell_width, cell_height);
}

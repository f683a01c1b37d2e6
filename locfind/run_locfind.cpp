/*
 * Runs the program as one endless loop after the title: ask for a number, classify it, act on it,
 * and draw the list again. A chosen state goes to the pager as a child process, and the loop goes
 * on when that returns.
 */
#include "locfind/run_locfind.h"

#include <string>

#include "console/console.h"
#include "console/program_end.h"
#include "locfind/screens.h"
#include "locfind/selection.h"
#include "locfind/state_choices.h"

namespace locfind {

namespace {

constexpr double refusal_hertz = 50;
constexpr double refusal_ticks = 2;

}  // namespace

void run_locfind(Console& con, ViewerSetup setup) {
  con.module_name = "LOCFIND ";  // its error reports name it so, 8 characters
  show_title_screen(con);
  wait_start_key(con);
  while (true) {
    Selection selection = classify_selection(ask_state_selection(con));
    switch (selection.action) {
      case SelectionAction::exit_screen:
        // This call never returns, so control cannot run on into the refusal below.
        show_locfind_exit_screen(con);
      case SelectionAction::refuse:
        sound_refusal_tone(con, refusal_hertz, refusal_ticks);
        break;
      case SelectionAction::beep_only:
        beep(con);
        break;
      case SelectionAction::view_state:
        beep(con);
        find_pager(setup);
        run_child(con, pager_command(state_list_command(selection.state), setup));
        break;
    }
  }
}

}  // namespace locfind

#pragma once

namespace locfind {

// What the number typed at the state list asks for, tested in this order:
// 53 ends, anything above 53 is refused with a low tone, anything below beeps
// and opens a state only when it is exactly one of the whole numbers 1..52.
enum class SelectionAction {
  exit_screen,
  refuse,      // above 53: the 50 Hz tone, the list again
  beep_only,   // 0, negative, fractions: the beep, the list again
  view_state,  // 1..52: the beep, then the viewer on that state
};

struct Selection {
  SelectionAction action;
  int state = 0;  // 1..52 for view_state, 0 otherwise
};

Selection classify_selection(float selection);

}  // namespace locfind

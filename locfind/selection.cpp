#include "locfind/selection.h"

#include "locfind/state_choices.h"

namespace locfind {

Selection classify_selection(float selection) {
  if (selection == static_cast<float>(exit_choice)) return {SelectionAction::exit_screen};
  if (selection > static_cast<float>(exit_choice)) return {SelectionAction::refuse};
  // Below 53 (NaN never comes from a typed line, and lands here harmlessly).
  for (int number = 1; number <= state_count; ++number)
    if (selection == static_cast<float>(number)) return {SelectionAction::view_state, number};
  return {SelectionAction::beep_only};
}

}  // namespace locfind

#pragma once

#include "locfind/viewer.h"

struct Console;

namespace locfind {

// The whole program: title, start key, then the state list until 53 is
// chosen; ends through end_program (or stop_with_error from run_child). The
// pager is found when a state is first chosen, if the setup has none.
[[noreturn]] void run_locfind(Console& con, ViewerSetup setup);

}  // namespace locfind

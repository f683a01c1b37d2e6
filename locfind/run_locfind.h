#pragma once

#include "locfind/viewer.h"

struct Console;

namespace locfind {

// The whole program: title, start key, then the state list until 53 is
// chosen; ends through end_program (or stop_with_error from run_child).
[[noreturn]] void run_locfind(Console& con, const ViewerSetup& setup);

}  // namespace locfind

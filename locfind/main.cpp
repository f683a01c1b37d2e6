// locfind: lists the states and opens the chosen state's file of places with
// their latitude and longitude in a pager.
#include <new>

#include "console/console.h"
#include "console/program_end.h"
#include "locfind/run_locfind.h"
#include "locfind/viewer.h"

int main() {
  Console con;
  try {
    locfind::run_locfind(con, locfind::discover_viewer_setup());
  } catch (const std::bad_alloc&) {
    stop_without_memory(con);
  }
}

// locfind: lists the states and opens the chosen state's file of places with
// their latitude and longitude in a pager.
#include "console.h"
#include "run_locfind.h"
#include "viewer.h"

int main() {
  Console con;
  locfind::run_locfind(con, locfind::discover_viewer_setup());
}

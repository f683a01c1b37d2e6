// locfind: lists the states and opens the chosen state's file of places with
// their latitude and longitude in a pager. With arguments it is a
// command-line tool that never opens the screen.
#include <new>
#include <span>

#include "cli/command_environment.h"
#include "cli/locfind_command.h"
#include "console/console.h"
#include "console/program_end.h"
#include "locfind/run_locfind.h"
#include "locfind/viewer.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    CommandIo io = command_io_from_environment("locfind");
    return finish_command(io, run_locfind_command_line(std::span<char* const>(argv, std::size_t(argc)), io));
  }
  Console con;
  try {
    locfind::run_locfind(con, locfind::discover_viewer_setup());
  } catch (const std::bad_alloc&) {
    stop_without_memory(con);
  }
}

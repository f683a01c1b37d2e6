#include <new>
#include <span>

#include "cli/command_environment.h"
#include "cli/skyvane_commands.h"
#include "console/console.h"
#include "console/program_end.h"
#include "shell/screens.h"
#include "skyvane5/main_menu.h"

// SKYVANE5: start screen once, then the main menu until the exit screen ends
// the program. With arguments it is a command-line tool that never opens the
// screen or the sound.
int main(int argc, char** argv) {
  if (argc > 1) {
    CommandIo io = command_io_from_environment("skyvane5");
    return finish_command(io, run_skyvane_command_line(std::span<char* const>(argv, std::size_t(argc)), io));
  }
  Console con;
  con.module_name = "SKYVANE5";  // its error reports name it so, 8 characters
  try {
    clear_screen(con);
    show_start_screen(con);
    run_main_menu(con);
  } catch (const std::bad_alloc&) {
    stop_without_memory(con);
  }
}

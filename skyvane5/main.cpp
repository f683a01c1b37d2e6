#include <new>

#include "console/console.h"
#include "console/program_end.h"
#include "shell/screens.h"
#include "skyvane5/main_menu.h"

// SKYVANE5: start screen once, then the main menu until the exit screen ends
// the program.
int main() {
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

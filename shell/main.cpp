#include <new>

#include "console.h"
#include "program_end.h"
#include "screens.h"

// SKYVANE5: start screen once, then the main menu until the exit screen ends
// the program.
int main() {
  Console con;
  try {
    clear_screen(con);
    show_start_screen(con);
    run_main_menu(con);
  } catch (const std::bad_alloc&) {
    stop_without_memory(con);
  }
}

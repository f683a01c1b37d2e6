#pragma once

// Where a feature hands the program over to when it leaves its own screens.
enum class Handover {
  main_menu,    // help-menu answer 2
  exit_screen,  // help-menu answer 3
};

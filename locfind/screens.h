#pragma once

struct Console;

namespace locfind {

// The title screen, drawn once at the start: rows 1..23 of 79 columns in blue,
// column 80 and rows 24..25 left as cleared in the starting grey on black.
void show_title_screen(Console& con);

// Waits for any key, an extended one included, throws it away and beeps.
void wait_start_key(Console& con);

// Draws the list of states afresh and reads the number typed at its prompt.
float ask_state_selection(Console& con);

// The closing screen; after a key, the screen is cleared and the program ends.
[[noreturn]] void show_locfind_exit_screen(Console& con);

}  // namespace locfind

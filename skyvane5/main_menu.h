#pragma once

struct Console;

// The hub; returns only to end the program through the exit screen.
[[noreturn]] void run_main_menu(Console& con);

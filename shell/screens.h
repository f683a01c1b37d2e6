/*
 * Declares the start, wrong-response and exit screens; the last never returns.
 */
#pragma once

struct Console;

void show_start_screen(Console& con);
void show_wrong_response(Console& con);
[[noreturn]] void show_exit_screen(Console& con);

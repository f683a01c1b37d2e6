#pragma once

#include <termios.h>
#include <string>

// Giving the terminal back on every way out, also those where no ordinary
// code runs any more (a fatal signal): the bytes that undo our terminal
// settings are worked out while all is well, and a handler only writes them.

// Installs the handlers of the fatal and ending signals, an exit hook and a
// terminate handler. Call before the terminal library starts, so that it
// leaves those signals to us. full_restore runs on the exit hook and on
// terminate, where ordinary code may still run.
void install_restore_handlers(void (*full_restore)());

// What a signal handler writes and sets back: the terminal's file, the
// modes it had before we started and the reset bytes (leave the alternate
// screen, plain colours, cursor shown, keypad off).
void arm_restore(int terminal_fd, const termios& saved_modes, const std::string& reset_bytes);
void disarm_restore();

// Ctrl+C (SIGINT) came: the program ends with status 130 at its next wait.
// A second one ends it at once.
bool interrupt_requested();

// While a child program runs, Ctrl+C and Ctrl+\ are the child's.
void ignore_interrupts(bool ignore);

#pragma once

#include <sys/types.h>
#include <termios.h>
#include <string>

// Giving the terminal back on every way out, also those where no ordinary
// code runs any more (a fatal signal): the bytes that undo our terminal
// settings are worked out while all is well, and a handler only writes them.
// All three programs restore through this one layer.

// Installs the handlers of the fatal and ending signals, an exit hook and a
// terminate handler. Call before the terminal library starts, so that it
// leaves those signals to us. full_restore runs on the exit hook and on
// terminate, where ordinary code may still run; it may be null.
void install_restore_handlers(void (*full_restore)());

// What a signal handler writes and sets back: the terminal's file, the
// modes it had before we started and the reset bytes (leave the alternate
// screen, plain colours, cursor shown, keypad off). The bytes go to
// output_fd when it is given (the screen on a file of its own).
void arm_restore(int terminal_fd, const termios& saved_modes, const std::string& reset_bytes, int output_fd = -1);
void disarm_restore();

// Ends the process by the signal's default action, so that the parent sees
// that signal; safe in a handler. Where that action would not end it, the
// status is 128 + the signal.
[[noreturn]] void die_by_signal(int signal_number);

// The status of a program ended by Ctrl+C: 128 + SIGINT, as shells report it.
inline constexpr int interrupt_status = 130;

// Ctrl+C (SIGINT) came: the program ends with status 130 at its next wait.
// A second one ends it at once.
bool interrupt_requested();

// SIGTERM or SIGHUP came (0 when neither): the program ends by it at its
// next wait, through its ordinary end, so that the printer job and the
// terminal are finished outside the handler. A second one ends it at once.
int ending_signal();

// While a child program runs, Ctrl+C and Ctrl+\ are the child's.
void ignore_interrupts(bool ignore);

// The process group of the child program that runs now, 0 when none, and
// whether it holds the terminal's foreground. Every fatal or ending signal
// that reaches us is passed on to that group (and wakes it if stopped); a
// fatal one waits a little for it, takes the foreground back and restores.
void set_child_group(pid_t group, bool has_terminal);

// Job control for a program that keeps the terminal in its own modes without
// the terminal library: on SIGTSTP the restore bytes and the saved modes go
// back and the program stops; on SIGCONT `resume_bytes` and `active_modes`
// are put again and resumed() turns true once. Off again with disarm_restore.
void arm_stop_and_continue(const termios& active_modes, const std::string& resume_bytes);
bool resumed();

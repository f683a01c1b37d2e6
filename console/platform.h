#pragma once

#include <string>

#include "console/child_command.h"

struct Console;

// The one seam between the console layer and the machine. Two implementations
// exist: the real one (terminal, audio, printer device or spooler, command
// interpreter) and a headless one for tests; a program links exactly one.
namespace platform {

// Shows the console's screen, cursor and border: only cells that changed are
// sent. Called whenever the program is about to wait.
void present(const Console& con);

// The next key text from the keyboard queue. With wait false returns "" at
// once when no key is waiting; with wait true blocks until a key comes.
std::string read_key(bool wait);

// Throws away every key typed so far.
void discard_keys();

// Seconds on a clock that never jumps, for tone lengths and pauses.
double monotonic_seconds();
void sleep_seconds(double seconds);

struct TimeOfDay {
  int year, month, day;  // 1991, 7, 4
  int hours, minutes, seconds, hundredths;
};
TimeOfDay time_of_day();

// Starts a square-wave tone and returns at once; the console layer keeps the
// timing, this only makes the sound.
void tone_start(double frequency, double seconds);
void bell();

// Printer device: 0 on success, otherwise the error code to stop with.
int printer_open();
int printer_write(unsigned char byte);
void printer_close();

// Runs a command line through the command interpreter and waits for it.
// 0 when the interpreter ran (whatever the command did), otherwise the error
// code: illegal function call when the interpreter cannot be started, out of
// memory when there was no memory for it. A command that ended in failure
// (or one that keeps its screen) leaves its screen until a key.
int run_command(const ChildCommand& command);

// True when standard input or standard output is not the terminal.
bool console_redirected();

// Gives the terminal back and ends the process with this status.
[[noreturn]] void exit_program(int status);

}  // namespace platform

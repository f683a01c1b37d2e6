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

// Tones: square waves queued on a player that plays them back to back, paced
// in real time whether they reach a device, a file or nothing at all.
// Where the queued tones go: a sound device or a file, nowhere because sound
// is switched off, or nowhere because no device is there to play them.
enum class ToneReach { sound, switched_off, no_device };
// Appends the tone at the sample where the queued ones end (or now, when none
// is queued) and returns at once.
ToneReach tone_start(double frequency, double seconds);
// Seconds of queued tones not played yet.
double tones_queued_seconds();
// About one device buffer: what must stay queued for the player never to run
// dry, so a tone that follows is queued once the queue is down to this.
double tone_lead_seconds();
void bell();

// Printer device: 0 on success, otherwise the error code to stop with.
int printer_open();
int printer_write(unsigned char byte);
// Ends what was sent (a spooler finishes its job): 0, or the error code when
// the printer did not take it.
int printer_close();
// The report sent so far is whole: another program's report may follow it
// on the same file. The channel stays open.
void printer_report_end();

// Runs a command line through the command interpreter and waits for it.
// 0 when the interpreter ran (whatever the command did), otherwise the error
// code: illegal function call when the interpreter cannot be started, out of
// memory when there was no memory for it. A command that keeps its screen,
// or one that ended in failure when asked, leaves its screen until a key.
int run_command(const ChildCommand& command);

// True when standard input or standard output is not the terminal.
bool console_redirected();

// Gives the terminal back and ends the process with this status.
[[noreturn]] void exit_program(int status);

}  // namespace platform

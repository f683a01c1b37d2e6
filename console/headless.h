#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

struct Console;

// Control of the headless platform that tests link instead of the real one:
// scripted keys, a virtual clock that advances instead of sleeping, recorded
// tones, bells and child commands, and captured printer bytes.
namespace headless {

// Thrown by platform::exit_program: the program has ended.
struct ProgramExit {
  int status;
};

// Thrown by a key wait when the script has no keys left: the test has seen
// what it wanted and unwinds the program.
struct KeysExhausted {};

struct Tone {
  double frequency;
  double seconds;
  double start;  // monotonic seconds at which it starts to sound
};

// Back to a fresh machine: no keys, the clock at 07-04-1991 10:00:00.00,
// monotonic time 1000, nothing recorded, a working printer, not redirected.
void reset();

// Key texts, in typing order, read by later key reads.
void push_key(std::string_view key);
void push_keys(const std::vector<std::string>& keys);
// A typed line: its characters, then Enter.
void type_line(std::string_view line);
std::size_t keys_left();

// The calendar and time of day that monotonic time 1000 corresponds to.
void set_time_of_day(const platform::TimeOfDay& time);
double now();  // monotonic seconds
void advance(double seconds);

const std::vector<Tone>& tones();
// The tone player: what the tones reach (a sound device unless told), and the
// device buffer it keeps filled ahead (none unless told: each tone is queued
// when the one before has ended).
void set_tone_reach(platform::ToneReach reach);
void set_tone_lead(double seconds);
int bells();
int presents();
const std::vector<std::string>& commands();  // the command lines of children()
const std::vector<ChildCommand>& children();

// Printer: everything written, whether it was ever opened, and a failure to
// inject: open fails with the code when after_bytes is 0, otherwise the write
// of byte number after_bytes + 1 fails.
const std::string& printer_bytes();
bool printer_opened();
void fail_printer(int code, std::size_t after_bytes);
// Closing the printer (a spooler finishing its job) answers this code.
void fail_printer_close(int code);

// What run_command answers (0: the interpreter ran).
void set_command_result(int code);
void set_redirected(bool redirected);

// Called each time the program waits for a key, with the console as it was
// last shown and the key about to be handed over ("" when the script has none
// left). One observer at a time; nullptr removes it; reset() removes it too.
using KeyObserver = void (*)(const Console& con, std::string_view key);
void set_key_observer(KeyObserver observer);

}  // namespace headless

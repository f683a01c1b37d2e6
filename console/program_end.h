#pragma once

#include <cstddef>
#include <string_view>

#include "console/child_command.h"
#include "console/source_place.h"

struct Console;

// Error codes and the messages they select.
enum ErrorCode : int {
  illegal_function_call = 5,
  overflow = 6,
  out_of_memory = 7,
  division_by_zero = 11,
  device_timeout = 24,
  device_fault = 25,
  out_of_paper = 27,
  device_io_error = 57,
  device_unavailable = 68,
};

const char* error_message(int code);

// The longest command line the interpreter takes.
inline constexpr std::size_t longest_child_command = 124;

// Runs a command line through the command interpreter and returns when it has
// ended, whatever became of the command itself. A line over the limit stops
// the program with illegal function call.
void run_child(Console& con, std::string_view command);

// The same for a command of our own whose words go to it as arguments: no
// typed line, so no limit on their length.
void run_child(Console& con, const ChildCommand& command);

// Normal end: closes the printer, leaves the last screen visible, status 0.
[[noreturn]] void end_program(Console& con);

// Writes the error report, waits for a key unless redirected, and ends the
// program with the error's code as its exit status. The place shown after
// " at address " is derived from the calling source line.
[[noreturn]] void stop_with_error(Console& con, int code, SourcePlace place = SourcePlace::current());

// A program that cannot get the memory it needs says "Out of memory" on a
// line of its own and ends at once: no module, no place, no key wait.
[[noreturn]] void stop_without_memory(Console& con);

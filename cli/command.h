#pragma once

#include <span>
#include <string_view>

#include "cli/command_io.h"
#include "cli/options.h"

// One command of a program's command line: its options, its help text and
// what it does with the options once they are read. A run throws UsageError
// for a bad value; the caller turns it into the one-line message.
struct Command {
  std::string_view name;     // "angles"
  std::string_view summary;  // one line for the program's own help
  std::string_view help;     // the whole --help text
  std::span<const OptionSpec> options;
  int (*run)(const ParsedOptions& options, CommandIo& io);
};

// Reads the options of args (args[0] is the command's name), answers --help
// or runs the command, and reports a mistake as "PROGRAM: message" on
// io.err with status 2. io.program names the command in messages.
int run_command(const Command& command, std::span<char* const> args, CommandIo& io);

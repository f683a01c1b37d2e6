#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_io.h"
#include "cli/options.h"

// One command of a program's command line, a row of its command table: its
// options and texts, and what it does once they are read. A run throws
// UsageError for a bad value; the caller turns it into the one-line message.
struct Command {
  std::string_view name = {};         // "angles"; "" for the one command line of locfind and northdev
  std::string_view synopsis = {};     // what follows the name in "Usage:": "--lat LAT --lon LON [OPTION]..."
  std::string_view summary = {};      // its line in the program's --help
  std::string_view description = {};  // the paragraph under "Usage:"
  OptionTable options = {};           // --help is added to every command
  std::string_view notes = {};        // a paragraph after the options
  // Words the completion offers for the operand at index (0 the first), or nothing.
  std::vector<std::string> (*operand_words)(std::size_t index) = nullptr;
  int (*run)(const ParsedOptions& parsed, CommandIo& io) = nullptr;
};

// A program: skyvane5 with its table of commands, or locfind and northdev
// with a command line of their own. Each answers --help, --version and the
// hidden --complete the same way, with the same exit statuses.
struct Program {
  std::string_view name = {};                     // "skyvane5"
  std::string_view version = {};                  // "5.0"
  std::span<const Command* const> commands = {};  // skyvane5's; empty for a program with `own`
  const Command* own = nullptr;                   // locfind's and northdev's
  OptionTable options = {};                       // a program's own beside --help and --version, read by its main
  std::string_view description = {};              // the program's --help, above the commands
  std::string_view notes = {};                    // under them
};

// A failure of a run that is no mistake of the command line (a missing
// installation file): its one-line message, status 1.
struct RunFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The options every command line knows.
extern const OptionSpec help_option;      // --help, -h
extern const OptionSpec version_option;   // --version, the programs only
extern const OptionSpec complete_option;  // --complete CWORD WORD..., for the bash completion

// Reads args (args[0] the program) and answers --help, --version or
// --complete, or runs the command. A mistake is "PROGRAM: message" on io.err
// with status 2; a RunFailure is its message and status 1.
int run_program(const Program& program, std::span<char* const> args, CommandIo& io);

// The texts made from the tables.
std::string program_help(const Program& program);
std::string command_help(const Program& program, const Command& command);
std::string options_help(OptionTable options);
std::string version_text(const Program& program);

// What the completion offers for words[current] (words[0] the program, as
// bash splits them: "--format=c" is "--format", "=", "c"), one word a line;
// ":files" asks for the file names that begin with the word.
std::vector<std::string> completion_words(const Program& program, std::span<const std::string> words,
                                          std::size_t current);

// Writes "PROGRAM: message" on io.err, controls escaped, on one line.
void write_message(const CommandIo& io, std::string_view message);

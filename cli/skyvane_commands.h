#pragma once

#include <span>

#include "cli/command.h"
#include "cli/command_io.h"

// The command line of skyvane5 and its table of commands.
extern const Program skyvane_program;

// args[0] is the program, args[1] a command ("angles") or --help or
// --version. Started with no arguments the program is the full-screen one
// and never comes here.
int run_skyvane_command_line(std::span<char* const> args, CommandIo& io);

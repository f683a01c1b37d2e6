#pragma once

#include <span>

#include "cli/command_io.h"

// The command line of locfind: STATE [PLACE], or --help or --version.
// Started with no arguments the program is the full-screen one and never
// comes here.
int run_locfind_command_line(std::span<char* const> args, CommandIo& io);

struct Program;
extern const Program locfind_program;

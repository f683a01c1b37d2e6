#pragma once

#include <string>

#include "cli/command_io.h"

// A CommandIo on the process's standard output and error, its data folder
// beside the running program, the configuration folder and today's date
// from the environment.
CommandIo command_io_from_environment(std::string program);

// The process's exit status for a command's: a failed write of the answer
// (a full disk, a closed pipe) is a failure with a message.
int finish_command(CommandIo& io, int status);

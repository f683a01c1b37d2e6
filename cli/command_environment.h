#pragma once

#include <optional>
#include <string>

#include "cli/command_io.h"

// A CommandIo on the process's standard output and error, its data folder
// beside the running program, the configuration folder and today's date
// from the environment.
CommandIo command_io_from_environment(std::string program);

// How far the local clock (the zone of TZ, or the machine's) is ahead of UTC
// at a moment counted in minutes from 1970-01-01 00:00 UTC, in minutes;
// nothing when the C library cannot say.
std::optional<int> local_offset_minutes(long utc_minute);

// The process's exit status for a command's: a failed write of the answer
// (a full disk, a closed pipe) is a failure with a message.
int finish_command(CommandIo& io, int status);

#pragma once

#include <optional>
#include <string>

#include "cli/command_io.h"

// A CommandIo on the process's standard output and error, with the
// configuration folder, today's date and the local clock from the
// environment; its data folder is left empty (command_environment.h fills it
// for the programs that have data).
CommandIo standard_command_io(std::string program);

// How far the local clock (the zone of TZ, or the machine's) is ahead of UTC
// at a moment counted in minutes from 1970-01-01 00:00 UTC, in minutes;
// nothing when the C library cannot say.
std::optional<int> local_offset_minutes(long utc_minute);

// The process's exit status for a command's: a failed write of the answer
// (a full disk, a closed pipe) is a failure with a message.
int finish_command(CommandIo& io, int status);

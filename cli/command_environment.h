#pragma once

#include <string>

#include "cli/command_io.h"
#include "cli/standard_io.h"

// A CommandIo from the machine (standard_io.h) with the data folder beside
// the running program.
CommandIo command_io_from_environment(std::string program);

#pragma once

#include <optional>
#include <string>

#include "cli/command.h"
#include "geomag/field_model.h"
#include "pointing/calendar.h"

// northdev's command line: its options and texts, and what they ask for. The
// program's main does what is asked; the fuzz of argument vectors reads the
// same command line without a terminal.

// What is asked: the stored map or the map of a date, on the screen or as a PNG.
struct MapRequest {
  std::optional<CalendarDate> date;  // none: the stored 1990 map
  FieldModel model;                  // of a map of a date
  std::optional<std::string> png;    // the file to write; none: the screen
};

// The options read into a request; UsageError for an operand, both --year and
// --date, a model that cannot be read, or a date the model does not hold.
MapRequest read_map_request(const ParsedOptions& parsed, const CommandIo& io);

// The command line's one command, doing run once the options are read.
Command northdev_command(int (*run)(const ParsedOptions& parsed, CommandIo& io));

// The program with that command as its own.
Program northdev_program(const Command& own);

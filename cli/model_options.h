#pragma once

// --model igrf14|wmm2025|FILE, and the settings file's "model =" beneath it:
// the field model a command takes its declinations from.

#include <string>

#include "cli/command_io.h"
#include "cli/options.h"
#include "geomag/field_model.h"

extern const OptionSpec model_option;

// The model of --model, else of the settings file's "model = ...", else
// IGRF-14. A name that is neither a built-in model nor a readable model
// file, a file that is not a whole model, and a bad line of the settings
// file are UsageErrors that name the file, and the line where there is one.
FieldModel model_from_options(const ParsedOptions& parsed, const CommandIo& io);

// "IGRF-14 covers 1900.0 to 2030.0": the dates a field model answers for.
std::string model_span(const FieldModel& model);

// "the declination is unknown after WMM2025's end (2030-01-01): give it with
// --declination D, or choose another model with --model": where a model
// ends before the date. `option` is how the user gives a declination.
std::string declination_unknown_text(const FieldModel& model, FieldStatus status, const std::string& option);

#pragma once

#include <string>

#include "cli/command_io.h"
#include "cli/coordinates.h"
#include "cli/options.h"
#include "cli/satellite_list.h"
#include "pointing/site_geometry.h"

// The options that say where and when, shared by the commands. Each throws
// UsageError naming the option.

// --lat and --lon (both required), --height in metres (default 0).
GeodeticPlace site_from_options(const ParsedOptions& options);

// --date YYYY-MM-DD, or today.
CalendarDate date_from_options(const ParsedOptions& options, const CalendarDate& today);

// --band c|ku|all, any case; all when it is not given.
BandFilter band_filter_from_options(const ParsedOptions& options);

// A required option's text.
const std::string& required_option(const ParsedOptions& options, const std::string& name);

// A decimal number from the named option within [low, high]; fallback when it is not given.
float number_option(const ParsedOptions& options, const std::string& name, float fallback, float low, float high,
                    const std::string& expected);

// Throws UsageError for the first operand, when the command takes none.
void no_operands(const ParsedOptions& options);

// Words a help text uses for a latitude and a longitude.
constexpr const char* latitude_forms = "degrees north: 40.5, -33.9, 40.5N, 40:30:15N";
constexpr const char* longitude_forms = "degrees east: -100.25, 100.25W, 100:15W";

struct FieldModel;
// "IGRF-14 covers 1900.0 to 2030.0": the dates a field model answers for.
std::string model_span(const FieldModel& model);

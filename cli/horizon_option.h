#pragma once

#include <optional>

#include "cli/options.h"
#include "skychart/horizon_profile.h"

// --horizon FILE: the site's skyline, for angles and sky.
extern const OptionSpec horizon_option;

// The skyline given, or nothing. Throws UsageError "FILE:LINE: reason" for a
// file that cannot be read or has a bad line.
std::optional<HorizonProfile> horizon_from_options(const ParsedOptions& parsed);

#pragma once

#include <optional>

#include "cli/options.h"
#include "pointing/calendar.h"

// --date YYYY-MM-DD: the skyvane5 commands' row, and the one northdev's is
// made from. It sits below the commands so that northdev takes it without
// the rest of them.

extern const OptionSpec date_option;  // --date YYYY-MM-DD, default today

// The day given to row (date_option or a row made from it), nullopt when
// none is; UsageError naming the option for a day that does not exist.
std::optional<CalendarDate> given_date(const ParsedOptions& parsed, const OptionSpec& row);

// --date, or today.
CalendarDate date_from_options(const ParsedOptions& parsed, const CalendarDate& today);

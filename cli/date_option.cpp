/*
 * Defines the --date row and reads a day from it, or from a row made like it, with the caller's
 * today when none is given.
 */
#include "cli/date_option.h"

constinit const OptionSpec date_option{
    .name = "date",
    .kind = ValueKind::date,
    .value_name = "YYYY-MM-DD",
    .help = "the day (default today)",
    .expected = "YYYY-MM-DD, a day that exists",
};

std::optional<CalendarDate> given_date(const ParsedOptions& parsed, const OptionSpec& row) {
  const std::string* given = option_text(parsed, row);
  if (given == nullptr) return std::nullopt;
  const std::optional<CalendarDate> date = parse_date(*given);
  // Uses row, not date_option, so the message fits the option given.
  if (!date) throw UsageError(bad_value(row, *given));
  return date;
}

CalendarDate date_from_options(const ParsedOptions& parsed, const CalendarDate& today) {
  return given_date(parsed, date_option).value_or(today);
}

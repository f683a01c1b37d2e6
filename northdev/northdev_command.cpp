/*
 * Declares the program's options and turns the parsed ones into a map request. The run function
 * handed to the command is expected to call read_map_request, which refuses bad combinations
 * first, then loads a model and checks the date against it. Errors in the request leave as
 * UsageError.
 */
#include "northdev/northdev_command.h"

#include "cli/date_option.h"
#include "cli/model_options.h"
#include "console/version.h"
#include "text/shown_text.h"

namespace {

// These bounds only limit what can be typed; whether the model covers the year is checked later,
// once the model is known.
const OptionSpec year_option{
    .name = "year",
    .kind = ValueKind::whole,
    .value_name = "YEAR",
    .low = 1,
    .high = 9999,
    .help = "the map of 1 January of YEAR, within the field model's years (IGRF-14: 1900 to 2030)",
};
// date_option is constinit: whole before this copy is made.
const OptionSpec map_date_option = option_with_help(
    date_option, "the map of that day, within the field model's span (IGRF-14: 1900-01-01 to 2030-01-01)");
const OptionSpec png_option{
    .name = "png",
    .kind = ValueKind::file,
    .value_name = "FILE",
    .help = "write the map to FILE as a 640 x 480 PNG picture and end",
};
// Holds addresses, not copies, so it can be constexpr although map_date_option is filled in at
// start-up.
constexpr const OptionSpec* options[] = {&year_option, &map_date_option, &model_option, &png_option};

// A map is drawn only of a day the model holds.
void check_in_model(const FieldModel& model, const CalendarDate& date, const OptionSpec& option,
                    const std::string& text) {
  const double year = decimal_year_of(date);
  // Both ends of the span are allowed: only a date before the first or after the last is refused.
  if (year < model_first_year(model) || year > model_last_year(model)) {
    throw UsageError("--" + std::string(option.name) + " " + echoed(text) +
                     " is outside the field model's span: " + model_span(model));
  }
}

}  // namespace

MapRequest read_map_request(const ParsedOptions& parsed, const CommandIo& io) {
  no_operands(parsed);
  // Checked before any model is loaded, so a contradictory command line is refused without reading
  // a model file.
  if (has_option(parsed, year_option) && has_option(parsed, map_date_option)) {
    throw UsageError("--year and --date cannot be given together");
  }
  MapRequest request;
  // The model is loaded only for a dated map. With neither option, date stays empty, which stands
  // for the stored map.
  if (has_option(parsed, year_option)) {
    request.model = model_from_options(parsed, io);
    request.date = CalendarDate{whole_option(parsed, year_option), 1, 1};
    check_in_model(request.model, *request.date, year_option, *option_text(parsed, year_option));
  }
  if (const std::optional<CalendarDate> date = given_date(parsed, map_date_option)) {
    request.model = model_from_options(parsed, io);
    // The text as typed is passed along with the date, so the error message can quote it.
    check_in_model(request.model, *date, map_date_option, *option_text(parsed, map_date_option));
    request.date = date;
  }
  if (const std::string* path = option_text(parsed, png_option)) request.png = *path;
  return request;
}

// The run function is only stored here. The options member refers to the file's static array, so
// it stays valid for as long as the program runs.
Command northdev_command(int (*run)(const ParsedOptions& parsed, CommandIo& io)) {
  return {
      .name = "",
      .synopsis = "[--year YEAR | --date YYYY-MM-DD] [--model igrf14|wmm2025|FILE] [--png FILE]",
      .summary = "",
      .description =
          "Shows the magnetic deviation map of the United States until a key is pressed:\n"
          "the stored map of October 1990, or the map of another date drawn from a\n"
          "field model (IGRF-14 unless --model or the settings file names another).",
      .options = options,
      .run = run,
  };
}

// Keeps the address of own, which must therefore outlive the returned Program; a temporary would
// leave it dangling.
Program northdev_program(const Command& own) { return {.name = "northdev", .version = skyvane_version, .own = &own}; }

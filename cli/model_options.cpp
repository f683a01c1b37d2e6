/*
 * Settles which field model a command uses and words the messages about a model's dates. The
 * command line wins over the settings file, and IGRF-14 stands in when neither names a model. Both
 * named sources go through choose_model, and its problem text becomes a UsageError that begins
 * with the place the name came from.
 */
#include "cli/model_options.h"

#include <cmath>
#include <cstdio>

#include "cli/output.h"
#include "geomag/built_in_models.h"
#include "geomag/model_choice.h"
#include "settings/settings_file.h"

namespace {

constexpr std::string_view model_words[] = {"igrf14", "wmm2025"};

FieldModel model_named_by_option(const std::string& name) {
  ModelChoice choice = choose_model(name);
  if (!choice.problem.empty()) throw UsageError("--model: " + choice.problem);
  // The move is needed because a member of a local is not moved from by itself on return; without
  // it the model would be copied.
  return std::move(choice.model);
}

// A span's end as a day when it is a whole year ("2030-01-01").
std::string year_as_day(double year) {
  char text[32];
  // 2030.0 gives "2030-01-01" and 2029.5 gives "2029.50". NaN fails the comparison and takes the
  // second form.
  if (std::fabs(year) < 1e6 && year == std::floor(year)) {
    std::snprintf(text, sizeof text, "%04.0f-01-01", year);
  } else {
    std::snprintf(text, sizeof text, "%.2f", year);
  }
  return text;
}

}  // namespace

const OptionSpec model_option{
    .name = "model",
    .kind = ValueKind::file,
    .value_name = "igrf14|wmm2025|FILE",
    .choices = model_words,
    .help =
        "the field model of the declination: igrf14 (1900 to 2030), wmm2025 (2025 to 2030) or a model "
        "file in the SHC or COF format; default the settings file's model, else igrf14",
    .expected = "igrf14, wmm2025 or a model file",
};

FieldModel model_from_options(const ParsedOptions& parsed, const CommandIo& io) {
  // Returns before the settings are touched, so a broken settings file does not stop a command
  // that names its own model.
  if (const std::string* given = option_text(parsed, model_option)) return model_named_by_option(*given);
  const std::string path = settings_path(io.config_home);
  if (path.empty()) return igrf14_model();
  const SettingsReading reading = load_settings(path);
  // A problem in the settings file is an error even if it has nothing to do with the model line.
  if (reading.problem) throw UsageError(settings_problem_text(path, *reading.problem));
  if (!reading.settings.model) return igrf14_model();
  // Named as a bad line of the file is, and as the full-screen program names it.
  ModelChoice choice = choose_model(*reading.settings.model);
  if (!choice.problem.empty()) throw UsageError(settings_problem_text(path, {reading.model_line, choice.problem}));
  return std::move(choice.model);
}

std::string model_span(const FieldModel& model) {
  return std::string(model_name(model)) + " covers " + fixed(model_first_year(model), 1) + " to " +
         fixed(model_last_year(model), 1);
}

std::string declination_unknown_text(const FieldModel& model, FieldStatus status, const std::string& option) {
  // A status other than date_after_model is worded as a date before the start, so call this only
  // when the date lies outside the model's span.
  const bool after = status == FieldStatus::date_after_model;
  return std::string("the declination is unknown ") + (after ? "after " : "before ") + model_name(model) + "'s " +
         (after ? "end (" + year_as_day(model_last_year(model)) : "start (" + year_as_day(model_first_year(model))) +
         "): give it with " + option + ", or choose another model with --model";
}

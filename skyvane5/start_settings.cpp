/*
 * Settles what the full-screen program starts with: whether it is wanted at all, its settings and
 * its field model.
 */
#include "skyvane5/start_settings.h"

#include <string_view>

#include "geomag/built_in_models.h"
#include "geomag/model_choice.h"

StartRequest read_start_request(std::span<char* const> args) {
  StartRequest request;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // The first foreign argument ends the reading with full_screen still false, even after a
    // --today.
    if (std::string_view(args[i]) != "--today") return request;
    request.options.today = true;
  }
  request.full_screen = true;
  return request;
}

Settings settings_with_options(const Settings& file, const Settings& options) {
  Settings settings = file;
  // An option that was not given is empty and leaves the file's value standing.
  if (options.today) settings.today = options.today;
  if (options.model) settings.model = options.model;
  return settings;
}

StartModel start_model(const SettingsReading& file) {
  StartModel start{.model = igrf14_model(), .problem = std::nullopt};
  if (!file.settings.model) return start;
  ModelChoice choice = choose_model(*file.settings.model);
  if (!choice.problem.empty()) {
    // The built-in model stays in place beside the problem.
    start.problem = SettingsProblem{file.model_line, std::move(choice.problem)};
  } else {
    start.model = std::move(choice.model);
  }
  return start;
}

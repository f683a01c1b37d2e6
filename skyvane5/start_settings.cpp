#include "skyvane5/start_settings.h"

#include <string_view>

StartRequest read_start_request(std::span<char* const> args) {
  StartRequest request;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (std::string_view(args[i]) != "--today") return request;
    request.options.today = true;
  }
  request.full_screen = true;
  return request;
}

Settings settings_with_options(const Settings& file, const Settings& options) {
  Settings settings = file;
  if (options.today) settings.today = options.today;
  if (options.model) settings.model = options.model;
  return settings;
}

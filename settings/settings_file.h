#pragma once

#include <optional>
#include <string>
#include <string_view>

// The user's settings file, $XDG_CONFIG_HOME/skyvane/skyvane.conf: one
// "key = value" a line, blanks around either side ignored; a line whose
// first non-blank character is "#" and a blank line are skipped. A key may
// be given once. Nothing in it is needed: a missing file is no settings.

struct Settings {
  std::optional<bool> today;         // today = yes|no: today's sky in the full-screen program
  std::optional<std::string> model;  // model = NAME|FILE, as written; checked where it is used
};

struct SettingsProblem {
  int line = 0;         // 1-based; 0 for the file as a whole (it cannot be read)
  std::string message;  // what is wrong, without the place
};

struct SettingsReading {
  Settings settings;                       // what the good lines gave
  std::optional<SettingsProblem> problem;  // the first bad line, if any
  int model_line = 0;                      // where "model =" stands, for what is said of its value
};

SettingsReading read_settings(std::string_view text);

// "<config home>/skyvane/skyvane.conf"; "" without a configuration folder.
std::string settings_path(const std::optional<std::string>& config_home);

// The file's settings, or its problem. A file that is not there gives no
// settings and no problem; one that cannot be read is a problem of line 0.
SettingsReading load_settings(const std::string& path);

// "FILE:LINE: message" (or "FILE: message" for line 0), one line.
std::string settings_problem_text(const std::string& path, const SettingsProblem& problem);

#pragma once

#include <optional>
#include <span>
#include <string>

#include "geomag/field_model.h"
#include "settings/settings_file.h"

// What the full-screen program starts with: the settings file, overruled by
// the options of the command line.
struct StartRequest {
  bool full_screen = false;  // no arguments but the full-screen program's options
  Settings options;          // what those options set
};

// The full-screen program is asked for by no arguments, or only by its own
// options (--today); anything else is a command line for the commands.
StartRequest read_start_request(std::span<char* const> args);

// The settings file's values under the command line's: each setting the
// options give wins over the file's.
Settings settings_with_options(const Settings& file, const Settings& options);

// The field model of the look angles: the settings file's "model =", taken
// as --model takes it (a built-in name or a model file); IGRF-14 without one.
struct StartModel {
  FieldModel model;
  std::optional<SettingsProblem> problem;  // at the model line, when it names no model
};
StartModel start_model(const SettingsReading& file);

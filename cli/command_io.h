#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "pointing/calendar.h"

// How many minutes the local clock is ahead of UTC at a moment counted in
// minutes from 1970-01-01 00:00 UTC; nothing when it is not known.
using LocalOffset = std::optional<int> (*)(long utc_minute);

struct SkyChart;
struct SkyDrawing;
// Shows a chart of the sky in the terminal until a key is pressed; the
// status of the command. Messages go to err, after the program's name.
using ShowSky = int (*)(const SkyChart& chart, SkyDrawing& drawing, std::ostream& err, const std::string& program);

// What a command-line command reads from and writes to besides its
// arguments. The programs fill it from the machine (command_environment.h);
// the tests fill it themselves.
struct CommandIo {
  std::ostream& out;                       // the answer
  std::ostream& err;                       // messages, one line each
  std::string program;                     // "skyvane5", the first word of every message
  std::string data_folder;                 // <bin>/../share/skyvane
  std::optional<std::string> config_home;  // $XDG_CONFIG_HOME, or $HOME/.config
  CalendarDate today;                      // the local date
  LocalOffset local_offset = nullptr;      // the local clock; none: the clock is UTC
  ShowSky show_sky = nullptr;              // none: there is no terminal to show pictures in
};

// Exit statuses of the commands.
constexpr int status_ok = 0;
constexpr int status_failed = 1;     // the command could not do its work (no data, nothing found)
constexpr int status_bad_usage = 2;  // a bad option or value

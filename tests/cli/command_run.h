/*
 * Calls a command's entry function directly, with string streams for its output and a setting in
 * place of the date, folders and screen it would otherwise be given, and hands back status and
 * text.
 */
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_io.h"

// Runs a command line in the test's own process and keeps what it wrote.
struct CommandOutcome {
  int status;
  std::string out, err;
};

struct CommandSetting {
  std::string data_folder = SKYVANE_SOURCE_DATA;
  std::optional<std::string> config_home;  // none: no user catalogue
  // Fixed, so that answers which depend on the current day stay the same.
  CalendarDate today{2026, 3, 1};
  LocalOffset local_offset = nullptr;
  ShowSky show_sky = nullptr;  // none: no terminal
};

template <typename Runner>
CommandOutcome run_in_process(Runner runner, const std::string& program, std::vector<std::string> words,
                              const CommandSetting& setting = {}) {
  std::ostringstream out, err;
  CommandIo io{.out = out,
               .err = err,
               .program = program,
               .data_folder = setting.data_folder,
               .config_home = setting.config_home,
               .today = setting.today,
               .local_offset = setting.local_offset,
               .show_sky = setting.show_sky};
  // The name goes in before any pointer is taken: inserting later could move the strings and leave
  // args dangling.
  words.insert(words.begin(), program);
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  const int status = runner(std::span<char* const>(args.data(), args.size()), io);
  return {status, out.str(), err.str()};
}

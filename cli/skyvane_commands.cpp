#include "cli/skyvane_commands.h"

#include <string>

#include "cli/angles_command.h"
#include "cli/calculator_commands.h"
#include "cli/catalogue_command.h"
#include "cli/command.h"
#include "cli/declination_command.h"
#include "cli/sun_outage_command.h"
#include "console/version.h"

namespace {

constexpr const Command* commands[] = {
    &angles_command,       &declination_command, &sun_outage_command,
    &focal_length_command, &square_pad_command,  &pier_mount_command, &catalogue_command,
};

void write_help(CommandIo& io) {
  io.out << "Usage: skyvane5 [COMMAND [OPTION]...]\n"
            "Without a command: the full-screen program. The commands answer on standard\n"
            "output, as text, csv or json (--format):\n\n";
  std::size_t width = 0;
  for (const Command* command : commands) width = std::max(width, command->name.size());
  for (const Command* command : commands) {
    io.out << "  " << command->name << std::string(width + 2 - command->name.size(), ' ') << command->summary << "\n";
  }
  io.out << "\n  --today    the full-screen program with today's sky: found places, the\n"
            "             model's declination, today's map and satellites (also\n"
            "             today = yes in $XDG_CONFIG_HOME/skyvane/skyvane.conf)\n"
            "  --help     show this help; COMMAND --help shows a command's options\n"
            "  --version  show the version\n\n"
            "A bad option or value is named on standard error, with exit status 2.\n";
}

}  // namespace

int run_skyvane_command_line(std::span<char* const> args, CommandIo& io) {
  const std::string word = args.size() > 1 ? args[1] : "";
  if (word == "--help" || word == "-h") {
    write_help(io);
    return status_ok;
  }
  if (word == "--version") {
    io.out << "skyvane5 " << skyvane_version << "\n";
    return status_ok;
  }
  for (const Command* command : commands) {
    if (word == command->name) {
      const std::string program = io.program;
      io.program += " " + word;
      const int status = run_command(*command, args.subspan(1), io);
      io.program = program;
      return status;
    }
  }
  if (word.rfind("-", 0) == 0) {
    io.err << io.program << ": unknown option '" << word << "' (see skyvane5 --help)\n";
  } else {
    io.err << io.program << ": unknown command '" << word << "' (see skyvane5 --help)\n";
  }
  return status_bad_usage;
}

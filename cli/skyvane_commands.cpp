#include "cli/skyvane_commands.h"

#include "cli/angles_command.h"
#include "cli/calculator_commands.h"
#include "cli/catalogue_command.h"
#include "cli/command.h"
#include "cli/declination_command.h"
#include "cli/sky_command.h"
#include "cli/sun_outage_command.h"
#include "console/version.h"

namespace {

// One line a command; its --help, its completion and its man page section
// follow from it.
constexpr const Command* commands[] = {
    &angles_command,     &declination_command, &sun_outage_command, &focal_length_command,
    &square_pad_command, &pier_mount_command,  &catalogue_command,  &sky_command,
};

// Read by the program's main before the commands (skyvane5/start_settings.h);
// here for its help, its completion and the man page.
const OptionSpec today_option{
    .name = "today",
    .help =
        "the full-screen program with today's sky: found places, the model's declination, today's map and "
        "satellites (also today = yes in $XDG_CONFIG_HOME/skyvane/skyvane.conf)",
};
constexpr const OptionSpec* program_options[] = {&today_option};

}  // namespace

const Program skyvane_program{
    .name = "skyvane5",
    .version = skyvane_version,
    .commands = commands,
    .options = program_options,
    .description =
        "Without a command: the full-screen program. The commands answer on standard\n"
        "output, as text, csv or json (--format):",
    .notes =
        "COMMAND --help shows a command's options. A bad option or value is named on\n"
        "standard error, with exit status 2.\n",
};

int run_skyvane_command_line(std::span<char* const> args, CommandIo& io) {
  return run_program(skyvane_program, args, io);
}

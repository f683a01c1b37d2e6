#include <cstdio>
#include <new>
#include <span>

#include "cli/command_environment.h"
#include "cli/skyvane_commands.h"
#include "console/console.h"
#include "console/program_end.h"
#include "host/config_home.h"
#include "settings/settings_file.h"
#include "shell/screens.h"
#include "skychart/sky_terminal.h"
#include "skyvane5/main_menu.h"
#include "skyvane5/start_settings.h"
#include "text/shown_text.h"

// SKYVANE5: start screen once, then the main menu until the exit screen ends
// the program. With arguments other than its own options it is a
// command-line tool that never opens the screen or the sound.
int main(int argc, char** argv) {
  const std::span<char* const> args(argv, std::size_t(argc));
  const StartRequest request = read_start_request(args);
  if (!request.full_screen) {
    CommandIo io = command_io_from_environment("skyvane5");
    io.show_sky = show_sky_until_key;
    return finish_command(io, run_skyvane_command_line(args, io));
  }
  // A bad settings file is said before the screen opens, in one line.
  const std::string path = settings_path(config_home());
  const SettingsReading file = load_settings(path);
  // So is a model it names that cannot be had; the run keeps the one it has.
  const StartModel model = file.problem ? StartModel{} : start_model(file);
  const std::optional<SettingsProblem>& problem = file.problem ? file.problem : model.problem;
  if (problem) {
    std::fprintf(stderr, "skyvane5: %s\n", shown_text(settings_problem_text(path, *problem)).c_str());
    return 2;
  }
  const Settings settings = settings_with_options(file.settings, request.options);
  Console con;
  con.module_name = "SKYVANE5";  // its error reports name it so, 8 characters
  try {
    clear_screen(con);
    show_start_screen(con);
    run_main_menu(con, settings, model.model);
  } catch (const std::bad_alloc&) {
    stop_without_memory(con);
  }
}

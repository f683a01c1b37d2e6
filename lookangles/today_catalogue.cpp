#include "lookangles/today_catalogue.h"

#include <exception>
#include <new>
#include <sstream>

#include "cli/catalogue_choice.h"
#include "cli/command_environment.h"

TodayCatalogue load_today_catalogue() {
  // The screen is open: what the reading would say on standard error is kept.
  const CommandIo machine = command_io_from_environment("skyvane5");
  std::ostringstream said;
  const CommandIo io{.out = said,
                     .err = said,
                     .program = machine.program,
                     .data_folder = machine.data_folder,
                     .config_home = machine.config_home,
                     .today = machine.today,
                     .local_offset = machine.local_offset};
  TodayCatalogue today;
  try {
    const ChosenCatalogue chosen = choose_catalogue(ParsedOptions{}, io);
    today.satellites = chosen.satellites;
    today.source = chosen.origin.empty() ? chosen.source : chosen.origin;
    today.date = chosen.date ? date_text(*chosen.date) : "unknown";
  } catch (const std::bad_alloc&) {
    throw;  // the program's own answer to it
  } catch (const std::exception& error) {
    const std::string first = said.str().substr(0, said.str().find('\n'));
    today.problem = first.empty() ? error.what() : first;
    today.satellites = catalogue_of_1990();
    today.source = "built-in 1990";
    today.date = "1990";
  }
  return today;
}

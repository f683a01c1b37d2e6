#include "lookangles/today_catalogue.h"

#include <exception>
#include <new>

#include "catalogue/catalogue_files.h"
#include "host/config_home.h"
#include "host/data_folder.h"
#include "text/shown_text.h"

TodayCatalogue load_today_catalogue() {
  const std::string folder = data_folder();
  const std::optional<std::string> config = config_home();
  TodayCatalogue today;
  try {
    const CatalogueFound found = find_catalogue(folder, config, std::nullopt);
    if (found.catalogue) {
      const ChosenCatalogue& chosen = *found.catalogue;
      today.satellites = chosen.satellites;
      today.source = chosen.origin.empty() ? chosen.source : chosen.origin;
      today.date = chosen.date ? date_text(*chosen.date) : "unknown";
      return today;
    }
    // The screen is open: the first line the command line would have
    // written on standard error, else its failure.
    today.problem = found.problems.empty() ? found.failure : "skyvane5: " + shown_text(found.problems.front());
  } catch (const std::bad_alloc&) {
    throw;  // the program's own answer to it
  } catch (const std::exception& error) {
    today.problem = error.what();
  }
  today.satellites = catalogue_of_1990();
  today.source = "built-in 1990";
  today.date = "1990";
  return today;
}

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/satellite_list.h"
#include "pointing/calendar.h"

// Which catalogue a program uses, in this order: a file the caller names;
// else the user's own ($XDG_CONFIG_HOME/skyvane/satellites.txt) when there is
// one; else the current one of the installation
// (<data>/satellites/satellites.txt). The built-in one of 1990 is there for
// the asking.
struct ChosenCatalogue {
  std::vector<CatalogueSatellite> satellites;
  std::string source;                // "built-in 1990", the file's path or "(standard input)"
  std::string origin;                // the file's "# Source:", or ""
  std::optional<CalendarDate> date;  // the file's "# Date:"
};

// A file named "-" is standard input; it is named so in messages.
constexpr const char* standard_input_name = "(standard input)";

// Where the installation's current catalogue is, in its data folder.
std::string installed_catalogue_path(const std::string& data_folder);
// Where a user keeps their own; "" without a configuration folder.
std::string user_catalogue_path(const std::optional<std::string>& config_home);

ChosenCatalogue built_in_catalogue();

// A catalogue, or why there is none: the lines to tell first, one each
// ("FILE:LINE: message"), then the failure.
struct CatalogueFound {
  std::optional<ChosenCatalogue> catalogue;  // nothing when it could not be read
  std::vector<std::string> problems;
  std::string failure;                // "" when it was read
  bool installation_missing = false;  // the installation's own catalogue cannot be read
};

// A catalogue file by its path ("-" for standard input), read within the
// limits of satellite_list.h; a file with a bad line is not read.
CatalogueFound read_catalogue_file(const std::string& path);

// The catalogue of the order above; named_file "-" is standard input.
CatalogueFound find_catalogue(const std::string& data_folder, const std::optional<std::string>& config_home,
                              const std::optional<std::string>& named_file);

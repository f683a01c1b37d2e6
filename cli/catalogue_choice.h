#pragma once

#include <string>
#include <vector>

#include "cli/command_io.h"
#include "cli/options.h"
#include "cli/satellite_list.h"

// Which catalogue a command uses: --catalogue 1990 the built-in one of 1990,
// --catalogue FILE that file; else the user's own
// ($XDG_CONFIG_HOME/skyvane/satellites.txt) when there is one; else the
// current one of the installation (<data>/satellites/satellites.txt).
struct ChosenCatalogue {
  std::vector<CatalogueSatellite> satellites;
  std::string source;  // "built-in 1990" or the file's path
};

// Where the installation's current catalogue is.
std::string installed_catalogue_path(const CommandIo& io);
// Where a user keeps their own; "" without a configuration folder.
std::string user_catalogue_path(const CommandIo& io);

// Throws UsageError when the named file cannot be read or has bad lines; then
// every problem has been written to io.err first, one line each
// ("FILE:LINE: message"). An installation without its catalogue is a
// CatalogueMissing.
struct CatalogueMissing : std::runtime_error {
  using std::runtime_error::runtime_error;
};
ChosenCatalogue choose_catalogue(const ParsedOptions& options, const CommandIo& io);

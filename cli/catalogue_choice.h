#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_io.h"
#include "cli/options.h"
#include "cli/satellite_list.h"

// Which catalogue a command uses: --catalogue 1990 the built-in one of 1990,
// --catalogue FILE that file; else the user's own
// ($XDG_CONFIG_HOME/skyvane/satellites.txt) when there is one; else the
// current one of the installation (<data>/satellites/satellites.txt).
struct ChosenCatalogue {
  std::vector<CatalogueSatellite> satellites;
  std::string source;                // "built-in 1990", the file's path or "(standard input)"
  std::string origin;                // the file's "# Source:", or ""
  std::optional<CalendarDate> date;  // the file's "# Date:"
};

// "--catalogue -" reads standard input; it is named so in messages.
constexpr const char* standard_input_name = "(standard input)";

// Where the installation's current catalogue is.
std::string installed_catalogue_path(const CommandIo& io);
// Where a user keeps their own; "" without a configuration folder.
std::string user_catalogue_path(const CommandIo& io);

// Throws UsageError when the named file cannot be read or has bad lines; then
// every problem has been written to io.err first, one line each
// ("FILE:LINE: message"). An installation without its catalogue is a
// CatalogueMissing.
struct CatalogueMissing : RunFailure {
  using RunFailure::RunFailure;
};
// --catalogue FILE|1990.
extern const OptionSpec catalogue_option;
ChosenCatalogue choose_catalogue(const ParsedOptions& options, const CommandIo& io);

// A catalogue file by its path ("-" for standard input), read within the
// limits of satellite_list.h; throws as choose_catalogue does.
ChosenCatalogue read_catalogue_file(const std::string& path, const CommandIo& io);

// Writes the age notice of the catalogue to io.err, once for a command.
void tell_catalogue_age(const ChosenCatalogue& catalogue, const CommandIo& io);

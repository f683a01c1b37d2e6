#pragma once

#include "catalogue/catalogue_files.h"
#include "cli/command.h"
#include "cli/command_io.h"
#include "cli/options.h"

// Which catalogue a command uses: --catalogue 1990 the built-in one of 1990,
// --catalogue FILE that file; else as catalogue_files.h finds it in the
// command's configuration and data folders.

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

// Writes the age notice of the catalogue to io.err, once for a command.
void tell_catalogue_age(const ChosenCatalogue& catalogue, const CommandIo& io);

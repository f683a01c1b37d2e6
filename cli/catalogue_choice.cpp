/*
 * Turns --catalogue into a loaded catalogue: 1990 gives the built-in one, other names and an
 * absent option go to find_catalogue, whose problems are written to io.err before a failure is
 * thrown.
 */
#include "cli/catalogue_choice.h"

#include <optional>

namespace {

constexpr std::string_view built_in_words[] = {"1990", "-"};

ChosenCatalogue chosen_or_thrown(CatalogueFound found, const CommandIo& io) {
  for (const std::string& problem : found.problems) write_message(io, problem);
  // The missing installation is tested before the missing catalogue, so that it is thrown as
  // CatalogueMissing and not as a usage error.
  if (found.installation_missing) throw CatalogueMissing(found.failure);
  if (!found.catalogue) throw UsageError(found.failure);
  return std::move(*found.catalogue);
}

}  // namespace

const OptionSpec catalogue_option{
    .name = "catalogue",
    .kind = ValueKind::file,
    .value_name = "FILE|-|1990",
    .choices = built_in_words,
    .help =
        "a catalogue file, - for standard input, or 1990 for the built-in catalogue of 1990; default "
        "$XDG_CONFIG_HOME/skyvane/satellites.txt when it exists, else the current catalogue installed with "
        "the programs",
    .expected = "a file, - or 1990",
};

void tell_catalogue_age(const ChosenCatalogue& catalogue, const CommandIo& io) {
  if (const auto notice = catalogue_age_notice(catalogue.source, catalogue.date, io.today)) {
    write_message(io, *notice);
  }
}

ChosenCatalogue choose_catalogue(const ParsedOptions& options, const CommandIo& io) {
  std::optional<std::string> named;
  if (const std::string* given = option_text(options, catalogue_option)) {
    if (*given == "1990") return built_in_catalogue();
    // An empty name is refused here and not taken as an absent option, which would choose the
    // default catalogue.
    if (given->empty()) throw UsageError(bad_value(catalogue_option, ""));
    named = *given;
  }
  return chosen_or_thrown(find_catalogue(io.data_folder, io.config_home, named), io);
}

#include "cli/catalogue_choice.h"

#include "cli/file_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

bool is_regular_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

constexpr std::string_view built_in_words[] = {"1990", "-"};
}  // namespace

const OptionSpec catalogue_option{
    .name = "catalogue",
    .kind = ValueKind::file,
    .value_name = "FILE|-|1990",
    .choices = built_in_words,
    .help = "a catalogue file, - for standard input, or 1990 for the built-in catalogue of 1990; default "
            "$XDG_CONFIG_HOME/skyvane/satellites.txt when it exists, else the current catalogue installed with "
            "the programs",
    .expected = "a file, - or 1990",
};

ChosenCatalogue read_catalogue_file(const std::string& path, const CommandIo& io) {
  const std::string name = path == "-" ? standard_input_name : path;
  std::string reason;
  const std::optional<FileText> file = read_file_text(path, catalogue_file_limit, reason);
  if (!file) throw UsageError("cannot read the catalogue '" + name + "': " + reason);
  if (file->too_large) {
    const auto line = 1 + std::count(file->text.begin(), file->text.end(), '\n');
    write_message(io, name + ":" + std::to_string(line) + ": the file is larger than " +
                          std::to_string(catalogue_file_limit >> 20) + " MB, the limit for a catalogue");
    throw UsageError("the catalogue '" + name + "' is not read");
  }
  CatalogueReading reading = read_catalogue(file->text);
  if (!reading.problems.empty()) {
    for (const CatalogueProblem& problem : reading.problems) {
      write_message(io, name + ":" + std::to_string(problem.line) + ": " + problem.message);
    }
    const std::size_t count = reading.problems.size();
    throw UsageError("the catalogue '" + name + "' has " + std::to_string(count) +
                     (count == 1 ? " bad line" : " bad lines"));
  }
  return {std::move(reading.satellites), name, std::move(reading.source), reading.date};
}

void tell_catalogue_age(const ChosenCatalogue& catalogue, const CommandIo& io) {
  if (const auto notice = catalogue_age_notice(catalogue.source, catalogue.date, io.today)) {
    write_message(io, *notice);
  }
}

std::string installed_catalogue_path(const CommandIo& io) { return io.data_folder + "/satellites/satellites.txt"; }

std::string user_catalogue_path(const CommandIo& io) {
  return io.config_home ? *io.config_home + "/skyvane/satellites.txt" : std::string();
}

ChosenCatalogue choose_catalogue(const ParsedOptions& options, const CommandIo& io) {
  if (const std::string* given = option_text(options, catalogue_option)) {
    if (*given == "1990") return {catalogue_of_1990(), "built-in 1990", "", std::nullopt};
    if (given->empty()) throw UsageError(bad_value(catalogue_option, ""));
    return read_catalogue_file(*given, io);
  }
  const std::string user = user_catalogue_path(io);
  if (!user.empty() && is_regular_file(user)) return read_catalogue_file(user, io);
  const std::string installed = installed_catalogue_path(io);
  if (access(installed.c_str(), R_OK) != 0) {
    throw CatalogueMissing("the installation's catalogue '" + installed + "' cannot be read (" +
                           std::strerror(errno) + "): give --catalogue FILE or --catalogue 1990");
  }
  return read_catalogue_file(installed, io);
}

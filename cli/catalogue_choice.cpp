#include "cli/catalogue_choice.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

bool is_regular_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The whole file, or nothing and errno's reason.
std::optional<std::string> read_file(const std::string& path, std::string& reason) {
  if (!is_regular_file(path)) {
    struct stat info {};
    reason = stat(path.c_str(), &info) == 0 ? "not a regular file" : std::strerror(errno);
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    reason = "read error";
    return std::nullopt;
  }
  return text.str();
}

ChosenCatalogue read_named(const std::string& path, const CommandIo& io) {
  std::string reason;
  const std::optional<std::string> text = read_file(path, reason);
  if (!text) throw UsageError("cannot read the catalogue '" + path + "': " + reason);
  CatalogueReading reading = read_catalogue(*text);
  if (!reading.problems.empty()) {
    for (const CatalogueProblem& problem : reading.problems) {
      io.err << io.program << ": " << path << ":" << problem.line << ": " << problem.message << "\n";
    }
    const std::size_t count = reading.problems.size();
    throw UsageError("the catalogue '" + path + "' has " + std::to_string(count) +
                     (count == 1 ? " bad line" : " bad lines"));
  }
  return {std::move(reading.satellites), path};
}

}  // namespace

std::string installed_catalogue_path(const CommandIo& io) { return io.data_folder + "/satellites/satellites.txt"; }

std::string user_catalogue_path(const CommandIo& io) {
  return io.config_home ? *io.config_home + "/skyvane/satellites.txt" : std::string();
}

ChosenCatalogue choose_catalogue(const ParsedOptions& options, const CommandIo& io) {
  const auto given = options.values.find("catalogue");
  if (given != options.values.end()) {
    if (given->second == "1990") return {catalogue_of_1990(), "built-in 1990"};
    if (given->second.empty()) throw UsageError(bad_value("catalogue", "", "a file, or 1990"));
    return read_named(given->second, io);
  }
  const std::string user = user_catalogue_path(io);
  if (!user.empty() && is_regular_file(user)) return read_named(user, io);
  const std::string installed = installed_catalogue_path(io);
  std::string reason;
  if (!read_file(installed, reason)) {
    throw CatalogueMissing("the installation's catalogue '" + installed + "' cannot be read (" + reason +
                           "): give --catalogue FILE or --catalogue 1990");
  }
  return read_named(installed, io);
}

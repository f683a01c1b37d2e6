/*
 * Settles which satellite catalogue is used and turns its file into a catalogue or into messages.
 * find_catalogue chooses a path and read_catalogue_file reads it; both answer with a
 * CatalogueFound that holds either the catalogue or a failure. Once a file is chosen, trouble with
 * it is reported and the search does not go on to the next place.
 */
#include "catalogue/catalogue_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/file_text.h"

namespace {

// stat follows links, so a link to a file counts. A folder, a missing path or a failed stat gives
// false, and find_catalogue then turns to the installation's file.
bool is_regular_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

CatalogueFound failed(std::string failure) {
  CatalogueFound found;
  found.failure = std::move(failure);
  return found;
}

}  // namespace

std::string installed_catalogue_path(const std::string& data_folder) {
  return data_folder + "/satellites/satellites.txt";
}

std::string user_catalogue_path(const std::optional<std::string>& config_home) {
  return config_home ? *config_home + "/skyvane/satellites.txt" : std::string();
}

ChosenCatalogue built_in_catalogue() { return {catalogue_of_1990(), "built-in 1990", "", std::nullopt}; }

CatalogueFound read_catalogue_file(const std::string& path) {
  const std::string name = path == "-" ? standard_input_name : path;
  std::string reason;
  const std::optional<FileText> file = read_file_text(path, catalogue_file_limit, reason);
  if (!file) return failed("cannot read the catalogue '" + name + "': " + reason);
  if (file->too_large) {
    const auto line = 1 + std::count(file->text.begin(), file->text.end(), '\n');
    CatalogueFound found = failed("the catalogue '" + name + "' is not read");
    found.problems.push_back(name + ":" + std::to_string(line) + ": the file is larger than " +
                             std::to_string(catalogue_file_limit >> 20) + " MB, the limit for a catalogue");
    return found;
  }
  CatalogueReading reading = read_catalogue(file->text);
  if (!reading.problems.empty()) {
    const std::size_t count = reading.problems.size();
    CatalogueFound found =
        failed("the catalogue '" + name + "' has " + std::to_string(count) + (count == 1 ? " bad line" : " bad lines"));
    for (const CatalogueProblem& problem : reading.problems) {
      found.problems.push_back(name + ":" + std::to_string(problem.line) + ": " + problem.message);
    }
    return found;
  }
  CatalogueFound found;
  found.catalogue = ChosenCatalogue{std::move(reading.satellites), name, std::move(reading.source), reading.date};
  return found;
}

CatalogueFound find_catalogue(const std::string& data_folder, const std::optional<std::string>& config_home,
                              const std::optional<std::string>& named_file) {
  if (named_file) return read_catalogue_file(*named_file);
  const std::string user = user_catalogue_path(config_home);
  // Only the presence of the user's file is tested here. One with a bad line is still chosen, so
  // its owner hears of it instead of silently getting the installed catalogue.
  if (!user.empty() && is_regular_file(user)) return read_catalogue_file(user);
  const std::string installed = installed_catalogue_path(data_folder);
  // Tested ahead of the reading so that the message can name the ways out and installation_missing
  // can be set. A readable file with bad lines leaves that flag false.
  if (access(installed.c_str(), R_OK) != 0) {
    CatalogueFound found = failed("the installation's catalogue '" + installed + "' cannot be read (" +
                                  std::strerror(errno) + "): give --catalogue FILE or --catalogue 1990");
    found.installation_missing = true;
    return found;
  }
  return read_catalogue_file(installed);
}

/*
 * Replaces the first word of a command line by the quoted path of the program it names. Folders
 * are searched in the order given, and within one folder the entries are ranked by how closely
 * their spelling fits the name. The file system is asked about an entry only when its name would
 * improve on the best so far.
 */
#include "host/command_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>

#include "console/text.h"
#include "host/data_folder.h"

namespace {

constexpr std::string_view comspec_entry = "COMSPEC=";
constexpr std::string_view default_interpreter = "/bin/sh";
constexpr std::string_view program_suffixes[] = {".exe", ".com"};

bool ends_with_letters(std::string_view text, std::string_view suffix) {
  // The text must be longer than the suffix, so a file called just ".exe" never gets an empty
  // stem.
  return text.size() > suffix.size() && same_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

// The name without ".EXE" or ".COM", in any case.
std::string_view stem_of(std::string_view name) {
  // One suffix at most comes off: "a.com.exe" becomes "a.com".
  for (std::string_view suffix : program_suffixes)
    if (ends_with_letters(name, suffix)) return name.substr(0, name.size() - suffix.size());
  return name;
}

bool is_program(const std::string& path) {
  struct stat info {};
  // Folders usually carry the execute permission too, hence the test for a regular file. stat
  // follows symbolic links, so a link to a program counts.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// How well a folder entry matches: 0 the exact name, 1 the same letters,
// 2 the name without its suffix, 3 the stem with another suffix; -1 no match.
int match_rank(std::string_view entry, std::string_view name, std::string_view stem) {
  // For "Edit.EXE": "Edit.EXE" ranks 0, "edit.exe" 1, "edit" 2 and "edit.com" 3.
  if (entry == name) return 0;
  if (same_ignoring_case(entry, name)) return 1;
  if (same_ignoring_case(entry, stem)) return 2;
  for (std::string_view suffix : program_suffixes)
    if (ends_with_letters(entry, suffix) && same_ignoring_case(entry.substr(0, entry.size() - suffix.size()), stem))
      return 3;
  return -1;
}

std::string joined(const std::string& folder, std::string_view entry) {
  std::string path = folder.empty() ? "." : folder;
  if (path.back() != '/') path += '/';
  path += entry;
  return path;
}

}  // namespace

std::string interpreter_path(char* const* environment) {
  // A null environment is taken as one without entries.
  for (char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry)
    if (std::strncmp(*entry, comspec_entry.data(), comspec_entry.size()) == 0) return *entry + comspec_entry.size();
  return std::string(default_interpreter);
}

std::string find_program(std::string_view name, const std::vector<std::string>& folders) {
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return {};
  std::string_view stem = stem_of(name);
  for (const std::string& folder : folders) {
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) continue;
    std::string best;
    // One worse than the worst match, so any match is an improvement.
    int best_rank = 4;
    while (dirent* entry = readdir(listing)) {
      int rank = match_rank(entry->d_name, name, stem);
      // Of two entries with equal rank the one listed first stays, and that order is the file
      // system's.
      if (rank < 0 || rank >= best_rank) continue;
      std::string path = joined(folder, entry->d_name);
      // A better spelling that cannot be run does not displace a runnable one.
      if (!is_program(path)) continue;
      best = path;
      best_rank = rank;
    }
    closedir(listing);
    // An earlier folder wins even with a poorer match than a later one would give.
    if (!best.empty()) return best;
  }
  return {};
}

std::vector<std::string> program_folders() {
  // Never the current folder first: a program of the same name where the user
  // happens to stand must not run instead of ours.
  std::vector<std::string> folders;
  std::string own = running_program_folder();
  if (!own.empty()) folders.push_back(own);
  const char* search = std::getenv("PATH");
  std::string_view rest = search != nullptr ? search : "";
  // An unset PATH adds nothing, while an empty one adds a single empty entry. "/bin::/usr/bin"
  // gives three, the middle one empty.
  while (search != nullptr) {
    std::size_t colon = rest.find(':');
    folders.emplace_back(rest.substr(0, colon));  // an empty entry is the current folder, as the user set it
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

std::string resolve_command(std::string_view command, const std::vector<std::string>& folders) {
  std::size_t start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::string(command);
  std::size_t end = command.find_first_of(" \t", start);
  if (end == std::string_view::npos) end = command.size();
  std::string program = find_program(command.substr(start, end - start), folders);
  if (program.empty()) return std::string(command);
  // Blanks before the word and everything after it are kept as typed; only the path found is
  // quoted.
  return std::string(command.substr(0, start)) + quote_for_shell(program) + std::string(command.substr(end));
}

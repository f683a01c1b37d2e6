#include "locfind/viewer.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "console/data_folder.h"
#include "console/shell_quote.h"
#include "locfind/state_choices.h"

namespace locfind {

namespace fs = std::filesystem;

namespace {

// The state files' folder inside the installation's data folder.
constexpr std::string_view state_files_folder = "locfind";

// A command line longer than this is refused by the interpreter layer.
constexpr std::size_t longest_command = 124;

bool is_file(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool on_search_path(std::string_view program, const char* search_path) {
  if (!search_path) return false;
  std::string_view rest = search_path;
  while (true) {
    std::size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    fs::path candidate = fs::path(folder.empty() ? "." : std::string(folder)) / std::string(program);
    std::error_code error;
    fs::file_status status = fs::status(candidate, error);
    constexpr fs::perms any_exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if (!error && fs::is_regular_file(status) && (status.permissions() & any_exec) != fs::perms::none) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace

std::string choose_pager(const char* pager_variable, bool less_found) {
  if (pager_variable && *pager_variable) return pager_variable;
  return less_found ? "less" : "more";
}

std::string find_state_file(std::string_view name, const std::vector<std::string>& data_dirs) {
  for (const std::string& folder : data_dirs) {
    fs::path candidate = fs::path(folder) / std::string(name);
    if (is_file(candidate)) return candidate.lexically_normal().string();
  }
  // Where it belongs, so that the pager names the missing file there rather
  // than opening one of that name in the current directory.
  if (!data_dirs.empty()) return (fs::path(data_dirs.front()) / std::string(name)).lexically_normal().string();
  return std::string(name);
}

std::string pager_command_line(std::string_view list_command, const ViewerSetup& setup) {
  std::string_view name = state_file_name(list_command);
  if (name.empty()) return {};
  std::string path = find_state_file(name, setup.data_dirs);
  std::string line = setup.pager + " " + quote_for_shell(path);
  if (line.size() <= longest_command) return line;
  // A deep folder: the same file named from the current directory may fit.
  std::error_code error;
  fs::path relative = fs::proximate(path, error);
  if (!error) {
    std::string shorter = setup.pager + " " + quote_for_shell(relative.string());
    if (shorter.size() < line.size()) return shorter;
  }
  return line;
}

ViewerSetup discover_viewer_setup() {
  ViewerSetup setup;
  setup.pager = choose_pager(std::getenv("PAGER"), on_search_path("less", std::getenv("PATH")));
  std::string data = data_folder();
  if (!data.empty()) setup.data_dirs.push_back(data + "/" + std::string(state_files_folder));
  return setup;
}

}  // namespace locfind

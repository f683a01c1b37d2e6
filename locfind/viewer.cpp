#include "locfind/viewer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/command_search.h"
#include "host/data_folder.h"
#include "locfind/state_choices.h"

namespace locfind {

namespace fs = std::filesystem;

namespace {

// The state files' folder inside the installation's data folder.
constexpr std::string_view state_files_folder = "locfind";

// The pager's line: the file goes to it as the interpreter's first argument.
constexpr std::string_view file_argument = " \"$1\"";

bool is_file(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool is_readable_file(const std::string& path) { return is_file(path) && std::ifstream(path).is_open(); }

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

ChildCommand pager_command(std::string_view list_command, const ViewerSetup& setup) {
  std::string_view name = state_file_name(list_command);
  if (name.empty()) return {};
  std::string path = find_state_file(name, setup.data_dirs);
  return {.line = setup.pager + std::string(file_argument),
          .arguments = {path},
          .keep_screen = !is_readable_file(path),
          .failure_message_stays = true};
}

void find_pager(ViewerSetup& setup) {
  if (setup.pager.empty()) {
    setup.pager = choose_pager(std::getenv("PAGER"), !find_program("less", program_folders()).empty());
  }
}

ViewerSetup discover_viewer_setup() {
  ViewerSetup setup;
  std::string data = data_folder();
  if (!data.empty()) setup.data_dirs.push_back(data + "/" + std::string(state_files_folder));
  return setup;
}

}  // namespace locfind

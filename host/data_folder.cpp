/*
 * Finds the data folder from where the running program's file lies, through Linux's /proc, so the
 * installed tree can be moved as a whole.
 */
#include "host/data_folder.h"

#include <unistd.h>

#include <filesystem>

namespace {

// Relative to the folder of the programs; the same in the build tree.
constexpr std::string_view data_beside_programs = "../share/skyvane";

}  // namespace

std::string running_program_folder() {
  char own[4096];
  ssize_t length = readlink("/proc/self/exe", own, sizeof own - 1);
  if (length <= 0) return {};
  // readlink writes no closing zero, so the length it returns sets the string's end.
  std::string path(own, static_cast<std::size_t>(length));
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string data_folder_for(std::string_view program_folder) {
  if (program_folder.empty()) return {};
  std::filesystem::path folder = std::filesystem::path(program_folder) / data_beside_programs;
  // Worked out on the text alone, without touching the disk: "/opt/bin" gives
  // "/opt/share/skyvane".
  std::string normal = folder.lexically_normal().string();
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

std::string data_folder() { return data_folder_for(running_program_folder()); }

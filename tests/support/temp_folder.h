#pragma once

// A folder of a test's own under the system's temporary folder, removed with
// everything in it at the end, also when the test fails half-way.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

struct TempFolder {
  std::filesystem::path path;  // empty when the folder could not be made

  // Named STEM and six random letters.
  explicit TempFolder(std::string_view stem = "skyvane-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes TEXT to NAME inside the folder, making the folders on its way, and
  // gives its path.
  std::string write(const std::string& name, std::string_view text) const {
    const std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
};

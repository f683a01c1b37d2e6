#pragma once

// Running a calculator on the headless platform and reading what it left.

#include <initializer_list>
#include <string>

#include "console/console.h"
#include "console/headless.h"
#include "console/screen.h"
#include "tests/support/feature_end.h"
#include "tests/support/tone_story.h"

inline std::string blanks(int count) { return std::string(count, ' '); }
inline std::string repeated(char c, int count) { return std::string(count, c); }

// A printed report as the printer receives it: every line ended by CR LF.
inline std::string report_bytes(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

#pragma once

#include <version>

// Where a call was made: the file and line an error report derives its place
// from. Debian 12's clang (14) with libstdc++ 12 has no std::source_location;
// there the compiler's builtins give the same two facts at the call site.
#if defined(__cpp_lib_source_location)
#include <source_location>
using SourcePlace = std::source_location;
#else
struct SourcePlace {
  static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) noexcept {
    return SourcePlace{file, line};
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }

  const char* file_;
  unsigned line_;
};
#endif

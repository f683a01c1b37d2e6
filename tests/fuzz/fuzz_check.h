#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: a failure is a crash the fuzzer
// keeps as an artifact and the replay driver reports.
inline void fuzz_check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

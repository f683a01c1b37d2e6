#pragma once

// Libraries opened when they are first needed rather than at start: a
// program that never sounds, prints, shows a protocol picture or writes a PNG
// never maps them, nor what they pull in. Only their headers are used at
// build time, and each is optional: when it is missing its feature is too.

// The library by its soname, its symbols kept apart from the program's;
// nullptr when it is not installed.
void* open_runtime_library(const char* soname);
void close_runtime_library(void* library);

// The address of a symbol of the library; nullptr when it lacks it.
void* runtime_symbol(void* library, const char* name);

// A call looked up by name into a pointer of its own type; false, with the
// pointer null, when the library lacks it.
template <typename Function>
bool find_call(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(runtime_symbol(library, name));
  return function != nullptr;
}

// The calls of a library opened once and kept until the process ends.
template <typename Calls>
struct KeptLibrary {
  const char* soname = nullptr;  // the name it was opened by
  bool complete = false;         // opened, with every call found
  Calls calls{};
};

// The calls, opening the library (again only when the name changes, as tests
// do) and finding them with find_all; nullptr when it is missing or lacks a
// call, and then nothing of it stays mapped.
template <typename Calls>
const Calls* kept_library(KeptLibrary<Calls>& kept, const char* soname, bool (*find_all)(void* library, Calls& calls)) {
  if (kept.soname != soname) {
    kept = {soname, false, {}};
    void* library = open_runtime_library(soname);
    kept.complete = library != nullptr && find_all(library, kept.calls);
    if (library != nullptr && !kept.complete) close_runtime_library(library);
  }
  return kept.complete ? &kept.calls : nullptr;
}

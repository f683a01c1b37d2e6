/*
 * Wraps the dynamic loader; RTLD_NOW makes a missing dependency symbol fail the open, not a later
 * call.
 */
#include "host/runtime_library.h"

#include <dlfcn.h>

void* open_runtime_library(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

void close_runtime_library(void* library) {
  if (library != nullptr) dlclose(library);
}

void* runtime_symbol(void* library, const char* name) { return dlsym(library, name); }

#include "console/real/cups_library.h"

#include <dlfcn.h>

namespace {

// Debian's libcups2; the soname has not changed since the 1.x series.
constexpr const char library_name[] = "libcups.so.2";

struct Loaded {
  bool tried = false;
  bool complete = false;
  CupsLibrary functions{};
};

Loaded loaded;

template <typename Function>
bool find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

bool load(CupsLibrary& f) {
  void* handle = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  // Kept loaded until the process ends: its connections live that long.
  return find(handle, "cupsServer", f.server) && find(handle, "ippPort", f.ipp_port) &&
         find(handle, "cupsEncryption", f.encryption) && find(handle, "httpConnect2", f.connect) &&
         find(handle, "httpClose", f.close) && find(handle, "httpError", f.error) &&
         find(handle, "httpSetTimeout", f.set_timeout) && find(handle, "cupsGetDests2", f.get_dests) &&
         find(handle, "cupsGetDest", f.get_dest) && find(handle, "cupsGetOption", f.get_option) &&
         find(handle, "cupsFreeDests", f.free_dests) && find(handle, "cupsCopyDestInfo", f.copy_dest_info) &&
         find(handle, "cupsFindDestSupported", f.find_dest_supported) &&
         find(handle, "cupsFreeDestInfo", f.free_dest_info) && find(handle, "ippContainsString", f.contains_string) &&
         find(handle, "cupsCreateJob", f.create_job) && find(handle, "cupsStartDocument", f.start_document) &&
         find(handle, "cupsWriteRequestData", f.write_request_data) &&
         find(handle, "cupsFinishDocument", f.finish_document) && find(handle, "cupsCancelJob2", f.cancel_job);
}

}  // namespace

const CupsLibrary* cups_library() {
  if (!loaded.tried) {
    loaded.tried = true;
    loaded.complete = load(loaded.functions);
  }
  return loaded.complete ? &loaded.functions : nullptr;
}

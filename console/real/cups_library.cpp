/*
 * Gives access to the CUPS client library through a table of its functions, filled at run time.
 * The accessor passes the shared holder, the library name and the lookup function to the common
 * loader, which does the loading and keeps the result. Unlike the sound library, it has no unload
 * here.
 */
#include "console/real/cups_library.h"

#include "host/runtime_library.h"

namespace {

// Debian's libcups2; the soname has not changed since the 1.x series.
constexpr const char library_name[] = "libcups.so.2";

// Kept loaded until the process ends: its connections live that long.
KeptLibrary<CupsLibrary> loaded;

// Fills the table and gives true only if every lookup succeeds; the first failure ends the chain.
// A function added to CupsLibrary needs a lookup here, or its pointer is never set.
bool find_all(void* handle, CupsLibrary& f) {
  return find_call(handle, "cupsServer", f.server) && find_call(handle, "ippPort", f.ipp_port) &&
         find_call(handle, "cupsEncryption", f.encryption) && find_call(handle, "httpConnect2", f.connect) &&
         find_call(handle, "httpClose", f.close) && find_call(handle, "httpError", f.error) &&
         find_call(handle, "httpSetTimeout", f.set_timeout) && find_call(handle, "cupsGetDests2", f.get_dests) &&
         find_call(handle, "cupsGetDest", f.get_dest) && find_call(handle, "cupsGetOption", f.get_option) &&
         find_call(handle, "cupsFreeDests", f.free_dests) && find_call(handle, "cupsCopyDestInfo", f.copy_dest_info) &&
         find_call(handle, "cupsFindDestSupported", f.find_dest_supported) &&
         find_call(handle, "cupsFreeDestInfo", f.free_dest_info) &&
         find_call(handle, "ippContainsString", f.contains_string) &&
         find_call(handle, "cupsCreateJob", f.create_job) && find_call(handle, "cupsStartDocument", f.start_document) &&
         find_call(handle, "cupsWriteRequestData", f.write_request_data) &&
         find_call(handle, "cupsFinishDocument", f.finish_document) &&
         find_call(handle, "cupsCancelJob2", f.cancel_job);
}

}  // namespace

const CupsLibrary* cups_library() { return kept_library(loaded, library_name, find_all); }

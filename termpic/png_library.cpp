/*
 * Holds the one loaded copy of the PNG calls and the name it is looked up under.
 */
#include "termpic/png_library.h"

#include "host/runtime_library.h"

namespace {

// Debian's libpng16-16.
constexpr const char installed_name[] = "libpng16.so.16";
const char* library_name = installed_name;

KeptLibrary<PngLibrary> loaded;

// All three calls must be found; the first one missing makes the whole lookup fail.
bool find_all(void* handle, PngLibrary& f) {
  return find_call(handle, "png_image_write_to_file", f.image_write_to_file) &&
         find_call(handle, "png_image_write_to_memory", f.image_write_to_memory) &&
         find_call(handle, "png_image_free", f.image_free);
}

}  // namespace

const PngLibrary* png_library() { return kept_library(loaded, library_name, find_all); }

// Only the pointer is kept, so the string must outlive its use.
void set_png_library_name(const char* name) { library_name = name != nullptr ? name : installed_name; }

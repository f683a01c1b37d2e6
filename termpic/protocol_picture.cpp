#include "termpic/protocol_picture.h"

#include <chafa.h>

#include <cstdio>
#include <memory>

#include "host/runtime_library.h"

namespace {

// The library's soname; Debian's libchafa0.
constexpr const char installed_name[] = "libchafa.so.0";
const char* library_name = installed_name;

// The calls the picture makes, looked up by name (the string call is glib's,
// found through libchafa's own dependencies).
struct ChafaLibrary {
  decltype(&chafa_term_db_get_default) term_db_get_default;
  decltype(&chafa_term_db_detect) term_db_detect;
  decltype(&chafa_term_info_unref) term_info_unref;
  decltype(&chafa_canvas_config_new) canvas_config_new;
  decltype(&chafa_canvas_config_unref) canvas_config_unref;
  decltype(&chafa_canvas_config_set_geometry) set_geometry;
  decltype(&chafa_canvas_config_set_cell_geometry) set_cell_geometry;
  decltype(&chafa_canvas_config_set_canvas_mode) set_canvas_mode;
  decltype(&chafa_canvas_config_set_pixel_mode) set_pixel_mode;
  decltype(&chafa_canvas_new) canvas_new;
  decltype(&chafa_canvas_unref) canvas_unref;
  decltype(&chafa_canvas_draw_all_pixels) draw_all_pixels;
  decltype(&chafa_canvas_print) canvas_print;
  decltype(&g_string_free) string_free;
};

bool find_all(void* handle, ChafaLibrary& f) {
  return find_call(handle, "chafa_term_db_get_default", f.term_db_get_default) &&
         find_call(handle, "chafa_term_db_detect", f.term_db_detect) &&
         find_call(handle, "chafa_term_info_unref", f.term_info_unref) &&
         find_call(handle, "chafa_canvas_config_new", f.canvas_config_new) &&
         find_call(handle, "chafa_canvas_config_unref", f.canvas_config_unref) &&
         find_call(handle, "chafa_canvas_config_set_geometry", f.set_geometry) &&
         find_call(handle, "chafa_canvas_config_set_cell_geometry", f.set_cell_geometry) &&
         find_call(handle, "chafa_canvas_config_set_canvas_mode", f.set_canvas_mode) &&
         find_call(handle, "chafa_canvas_config_set_pixel_mode", f.set_pixel_mode) &&
         find_call(handle, "chafa_canvas_new", f.canvas_new) &&
         find_call(handle, "chafa_canvas_unref", f.canvas_unref) &&
         find_call(handle, "chafa_canvas_draw_all_pixels", f.draw_all_pixels) &&
         find_call(handle, "chafa_canvas_print", f.canvas_print) && find_call(handle, "g_string_free", f.string_free);
}

// Loaded on the first protocol picture and kept: unloading it would lose the
// tables it builds once (about 600 KB), again at every picture.
KeptLibrary<ChafaLibrary> loaded;

const ChafaLibrary* chafa_library() { return kept_library(loaded, library_name, find_all); }

// Each handle freed once, also when an allocation on the way throws.
struct ChafaFree {
  const ChafaLibrary* f;
  void operator()(ChafaTermInfo* p) const { f->term_info_unref(p); }
  void operator()(ChafaCanvasConfig* p) const { f->canvas_config_unref(p); }
  void operator()(ChafaCanvas* p) const { f->canvas_unref(p); }
  void operator()(GString* p) const { f->string_free(p, TRUE); }
};
template <typename T>
using ChafaHandle = std::unique_ptr<T, ChafaFree>;

struct ProtocolEntry {
  PictureMethod method;
  ChafaPixelMode mode;
  const char* environment;  // a terminal whose entry in libchafa's table speaks the protocol
};
constexpr ProtocolEntry protocol_entries[] = {
    {PictureMethod::kitty, CHAFA_PIXEL_MODE_KITTY, "TERM=xterm-kitty"},
    {PictureMethod::iterm, CHAFA_PIXEL_MODE_ITERM2, "TERM_PROGRAM=iTerm.app"},
    {PictureMethod::sixel, CHAFA_PIXEL_MODE_SIXELS, "TERM=mlterm"},
};

}  // namespace

void set_protocol_library_name(const char* name) { library_name = name != nullptr ? name : installed_name; }

std::optional<std::string> protocol_picture_bytes(PictureMethod method, std::span<const std::uint8_t> rgba, int width,
                                                  int height, int columns, int rows, int cell_width, int cell_height) {
  const ProtocolEntry* entry = nullptr;
  for (const ProtocolEntry& candidate : protocol_entries)
    if (candidate.method == method) entry = &candidate;
  if (entry == nullptr || rgba.size() < static_cast<std::size_t>(width) * height * 4) return std::string();

  const ChafaLibrary* library = chafa_library();
  if (library == nullptr) return std::nullopt;
  const ChafaLibrary& f = *library;
  const ChafaFree free{&f};

  // The protocol was chosen already; the sequences come from a terminal that
  // has it, whatever this one is called.
  char environment_entry[64];
  std::snprintf(environment_entry, sizeof environment_entry, "%s", entry->environment);
  char* environment[] = {environment_entry, nullptr};
  const ChafaHandle<ChafaTermInfo> info(f.term_db_detect(f.term_db_get_default(), environment), free);
  const ChafaHandle<ChafaCanvasConfig> config(f.canvas_config_new(), free);
  f.set_geometry(config.get(), columns, rows);
  if (cell_width <= 0 || cell_height <= 0) {
    // Cells of unknown size are taken in the 1:2 shape the place was fitted
    // for, so that the picture keeps its proportions.
    cell_width = 8;
    cell_height = 16;
  }
  f.set_cell_geometry(config.get(), cell_width, cell_height);
  f.set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
  f.set_pixel_mode(config.get(), entry->mode);
  const ChafaHandle<ChafaCanvas> canvas(f.canvas_new(config.get()), free);
  f.draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height, width * 4);
  const ChafaHandle<GString> printed(f.canvas_print(canvas.get(), info.get()), free);
  return std::string(printed->str, printed->len);
}

#include "termpic/protocol_picture.h"

#include <chafa.h>

#include <cstdio>
#include <memory>

namespace {

// Each handle freed once, also when an allocation on the way throws.
struct ChafaFree {
  void operator()(ChafaTermInfo* p) const { chafa_term_info_unref(p); }
  void operator()(ChafaCanvasConfig* p) const { chafa_canvas_config_unref(p); }
  void operator()(ChafaCanvas* p) const { chafa_canvas_unref(p); }
  void operator()(GString* p) const { g_string_free(p, TRUE); }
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

std::string protocol_picture_bytes(PictureMethod method, std::span<const std::uint8_t> rgba, int width, int height,
                                   int columns, int rows, int cell_width, int cell_height) {
  const ProtocolEntry* entry = nullptr;
  for (const ProtocolEntry& candidate : protocol_entries)
    if (candidate.method == method) entry = &candidate;
  if (entry == nullptr || rgba.size() < static_cast<std::size_t>(width) * height * 4) return {};

  // The protocol was chosen already; the sequences come from a terminal that
  // has it, whatever this one is called.
  char environment_entry[64];
  std::snprintf(environment_entry, sizeof environment_entry, "%s", entry->environment);
  char* environment[] = {environment_entry, nullptr};
  const ChafaHandle<ChafaTermInfo> info(chafa_term_db_detect(chafa_term_db_get_default(), environment));
  const ChafaHandle<ChafaCanvasConfig> config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), columns, rows);
  if (cell_width <= 0 || cell_height <= 0) {
    // Cells of unknown size are taken in the 1:2 shape the place was fitted
    // for, so that the picture keeps its proportions.
    cell_width = 8;
    cell_height = 16;
  }
  chafa_canvas_config_set_cell_geometry(config.get(), cell_width, cell_height);
  chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_pixel_mode(config.get(), entry->mode);
  const ChafaHandle<ChafaCanvas> canvas(chafa_canvas_new(config.get()));
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height, width * 4);
  const ChafaHandle<GString> printed(chafa_canvas_print(canvas.get(), info.get()));
  return std::string(printed->str, printed->len);
}

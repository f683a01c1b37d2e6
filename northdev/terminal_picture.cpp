/*
 * Chooses how the terminal can show the picture and produces the bytes for it with Chafa. The
 * known sequences are detected from the environment, and the first supported pixel protocol and
 * colour mode in the tables win. With a protocol the picture is drawn whole; without one it is
 * reduced to braille dots and the labels are written over it as text cells. Nothing is written to
 * the terminal here: the caller gets the bytes, the place and, for kitty, an erase sequence.
 */
#include "northdev/terminal_picture.h"

#include "northdev/ink_pooling.h"
#include "northdev/picture_format.h"

#include <chafa.h>

namespace {

// Ties the sequence a terminal must know to the canvas mode that draws with it. The name ends up
// in TerminalPicture::method, which keeps only the pointer, so it has to be a string literal.
struct PixelChoice {
  ChafaTermSeq sequence;
  ChafaPixelMode mode;
  const char* name;
};

// Best first.
constexpr PixelChoice pixel_choices[] = {
    {CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1, CHAFA_PIXEL_MODE_KITTY, "kitty"},
    {CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE, CHAFA_PIXEL_MODE_ITERM2, "iterm2"},
    {CHAFA_TERM_SEQ_BEGIN_SIXELS, CHAFA_PIXEL_MODE_SIXELS, "sixels"},
};

struct ColourChoice {
  ChafaTermSeq sequence;
  ChafaCanvasMode mode;
  const char* label_colours;  // black ink on white paper, for the label cells
};

// Tried from the top, so the widest colour range wins. Each label text uses the colour form of its
// own mode: 16 and 231 are black and white in the 256-colour set.
constexpr ColourChoice colour_choices[] = {
    {CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT, CHAFA_CANVAS_MODE_TRUECOLOR, "\x1b[0;38;2;0;0;0;48;2;255;255;255m"},
    {CHAFA_TERM_SEQ_SET_COLOR_FGBG_256, CHAFA_CANVAS_MODE_INDEXED_256, "\x1b[0;38;5;16;48;5;231m"},
    {CHAFA_TERM_SEQ_SET_COLOR_FGBG_16, CHAFA_CANVAS_MODE_INDEXED_16, "\x1b[0;30;107m"},
};
// Goes with the 16-colour canvas mode that is used when no sequence in the table is known.
constexpr const char* fallback_label_colours = "\x1b[0;30;107m";

// The terminal counts rows and columns from 1, so cell (0, 0) becomes "1;1".
std::string cursor_to(int row, int column) {  // 0-based cell
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

bool environment_knows_colours(char** envp) {
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp);
  bool known = false;
  for (const ColourChoice& choice : colour_choices) known = known || chafa_term_info_have_seq(info, choice.sequence);
  chafa_term_info_unref(info);
  return known;
}

TerminalPicture render_terminal_picture(std::span<const std::uint8_t> rgba, std::span<const MapLabel> labels,
                                        char** envp, int columns, int rows, int cell_width, int cell_height) {
  TerminalPicture picture;
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp);

  const PixelChoice* pixels = nullptr;
  for (const PixelChoice& choice : pixel_choices) {
    if (chafa_term_info_have_seq(info, choice.sequence)) {
      pixels = &choice;
      break;
    }
  }
  ChafaCanvasMode canvas_mode = CHAFA_CANVAS_MODE_INDEXED_16;
  const char* label_colours = fallback_label_colours;
  for (const ColourChoice& choice : colour_choices) {
    if (chafa_term_info_have_seq(info, choice.sequence)) {
      canvas_mode = choice.mode;
      label_colours = choice.label_colours;
      break;
    }
  }

  // Gets the cell sizes as they came in, before unknown ones are replaced below, because
  // fit_canvas makes its own assumption for them.
  picture.place = fit_canvas(columns, rows, cell_width, cell_height, pixels != nullptr);
  if (pixels && (cell_width <= 0 || cell_height <= 0)) {
    // Cells of unknown size are taken in the 1:2 shape fit_canvas assumes, so
    // that a picture drawn in pixels (sixels) keeps its 4:3 proportions.
    cell_width = 8;
    cell_height = 16;
  }
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, picture.place.columns, picture.place.rows);
  // In symbols with an unknown cell size, Chafa keeps its default geometry.
  if (cell_width > 0 && cell_height > 0) chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
  chafa_canvas_config_set_canvas_mode(config, canvas_mode);
  chafa_canvas_config_set_pixel_mode(config, pixels ? pixels->mode : CHAFA_PIXEL_MODE_SYMBOLS);
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  // Braille dots, 2 x 4 to a cell, keep thin lines best among the symbols.
  chafa_symbol_map_add_by_tags(symbols,
                               static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BRAILLE | CHAFA_SYMBOL_TAG_SPACE));
  chafa_canvas_config_set_symbol_map(config, symbols);

  ChafaCanvas* canvas = chafa_canvas_new(config);
  if (pixels) {
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), picture_width, picture_height,
                                 picture_width * 4);
  } else {
    constexpr int dots_across = 2;  // braille dots of one cell
    constexpr int dots_down = 4;
    // One pixel for each braille dot, so that pool_ink does the reduction and not Chafa: 80 x 24
    // cells give 160 x 96 pixels.
    const int width = picture.place.columns * dots_across;
    const int height = picture.place.rows * dots_down;
    // The label boxes go blank in the symbols; their texts are written as
    // cells afterwards.
    std::vector<std::uint8_t> paper(rgba.begin(), rgba.end());
    wipe_label_boxes(paper, labels);
    const auto pooled = pool_ink(paper, picture_width, picture_height, width, height);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pooled.data(), width, height, width * 4);
  }
  GString* printed = chafa_canvas_print(canvas, info);
  // Copied by length, and before the GString that owns the characters is freed.
  const std::string text(printed->str, printed->len);
  g_string_free(printed, TRUE);

  if (pixels) {
    picture.method = pixels->name;
    picture.bytes = cursor_to(picture.place.top, picture.place.left) + text;
    // For the other protocols `erase` stays empty.
    if (pixels->mode == CHAFA_PIXEL_MODE_KITTY) picture.erase = "\x1b_Ga=d\x1b\\";  // delete every image
  } else {
    // Each row placed by itself: lines end in a bare line feed, and a line
    // feed on the bottom row would scroll the picture.
    picture.method = "symbols";
    std::size_t start = 0;
    int row = 0;
    // A line feed at the end of the text adds no empty row, since `start` then equals text.size().
    // Rows beyond the canvas are dropped, so nothing is written below the picture's place.
    while (start < text.size() && row < picture.place.rows) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      picture.bytes += cursor_to(picture.place.top + row, picture.place.left);
      picture.bytes.append(text, start, end - start);
      start = end + 1;
      ++row;
    }
    // The reset keeps the last row's colours from carrying on. The labels come after all the rows,
    // as a row written later would cover their cells.
    picture.bytes += "\x1b[0m";
    picture.labels = place_labels(picture.place, labels);
    picture.bytes += label_cell_bytes(picture.labels, label_colours);
  }

  chafa_canvas_unref(canvas);
  chafa_symbol_map_unref(symbols);
  chafa_canvas_config_unref(config);
  chafa_term_info_unref(info);
  return picture;
}

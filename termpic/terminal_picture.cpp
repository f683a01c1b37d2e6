/*
 * Works out from the environment how a terminal can show a picture, then builds the string that
 * shows it. environment_facts gathers the facts, worth_asking tells whether a question to the
 * terminal could still change the outcome, and choose_picture condenses the facts into a
 * PictureSetup. render_terminal_picture takes that setup, tries the picture protocol first and
 * falls back to character cells when no image comes back. The setup already holds the fallback
 * method, so the facts are not needed again.
 */
#include "termpic/terminal_picture.h"

#include "termpic/protocol_picture.h"

#include "console/text.h"

#include <optional>
#include <string_view>

namespace {

// The view points into the environment's own string and lasts only as long as that does. A
// variable that is unset and one set to nothing both give an empty view.
std::string_view environment_value(char** envp, std::string_view name) {
  for (char** entry = envp; entry && *entry; ++entry) {
    const std::string_view text = *entry;
    // The '=' must follow directly: a search for TERM passes over "TERM_PROGRAM=x", which has '_'
    // at index 4. The size test comes first to keep that index in range.
    if (text.size() > name.size() && text.substr(0, name.size()) == name && text[name.size()] == '=') {
      return text.substr(name.size() + 1);
    }
  }
  return {};
}

// The locale's character set where the locale names one ("de_DE.ISO-8859-1");
// a locale without one, or none set, is taken as UTF-8, as terminals today are.
bool locale_is_utf8(char** envp) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    locale = environment_value(envp, name);
    // An empty LC_ALL does not hide a LANG that is set.
    if (!locale.empty()) break;
  }
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return true;
  std::string set = lower_case(locale.substr(dot + 1));
  // Drops a modifier: "de_DE.UTF-8@euro" has become "utf-8@euro" and now "utf-8". Without '@' the
  // whole text stays.
  set = set.substr(0, set.find('@'));
  return set == "utf-8" || set == "utf8";
}

CellPicture draw_stage(const PictureSetup& setup, const PictureSource& source, const CanvasPlace& place) {
  const CellStyle style = setup.method == PictureMethod::text ? CellStyle::lines : CellStyle::braille;
  // A source without a scene gives an empty cell picture instead of a null dereference.
  if (source.scene == nullptr) return {};
  return draw_cells(*source.scene, place.columns, place.rows, style);
}

}  // namespace

TerminalFacts environment_facts(char** envp, const TerminalControls& controls) {
  TerminalFacts facts;
  facts.term = environment_value(envp, "TERM");
  facts.term_program = environment_value(envp, "TERM_PROGRAM");
  facts.forced = lower_case(environment_value(envp, "SKYVANE_PICTURE"));
  facts.colorterm = lower_case(environment_value(envp, "COLORTERM"));
  facts.no_color = !environment_value(envp, "NO_COLOR").empty();
  // The TERM prefixes catch a multiplexer whose own variables did not come along, as in a remote
  // shell.
  facts.multiplexer = !environment_value(envp, "TMUX").empty() || !environment_value(envp, "STY").empty() ||
                      facts.term.starts_with("tmux") || facts.term.starts_with("screen");
  facts.utf8 = locale_is_utf8(envp);
  facts.colours = controls.colours;
  facts.direct_flag = controls.rgb || controls.tc;
  return facts;
}

bool worth_asking(const TerminalFacts& facts) {
  if (method_named(facts.forced)) return false;
  // The answers are cleared in a copy, so the result rests on the environment even if the facts
  // already hold some.
  TerminalFacts unasked = facts;
  unasked.answers = {};
  return !is_protocol(choose_method(unasked));
}

bool may_ask_kitty(const TerminalFacts& facts) { return facts.term != "linux" && !facts.term.starts_with("linux-"); }

PictureSetup choose_picture(const TerminalFacts& facts, const TerminalControls& controls, int columns, int rows,
                            int cell_width, int cell_height) {
  PictureSetup setup;
  setup.method = choose_method(facts);
  // A value that method_named does not know leaves this false, and the choice counts as unforced.
  setup.forced = method_named(facts.forced).has_value();
  setup.cells = cell_method(facts);
  setup.depth = colour_depth(facts);
  setup.controls = controls;
  setup.columns = columns;
  setup.rows = rows;
  setup.cell_width = cell_width;
  setup.cell_height = cell_height;
  return setup;
}

TerminalPicture render_terminal_picture(const PictureSetup& setup, const PictureSource& source) {
  TerminalPicture picture;
  const bool protocol = is_protocol(setup.method);
  picture.method = method_name(setup.method);
  // The fit depends on whether a protocol draws, so the fallback below has to fit again.
  picture.place = fit_canvas(setup.columns, setup.rows, setup.cell_width, setup.cell_height, protocol, source.aspect);
  if (protocol) {
    const std::optional<std::string> image =
        protocol_picture_bytes(setup.method, source.rgba, source.width, source.height, picture.place.columns,
                               picture.place.rows, setup.cell_width, setup.cell_height);
    if (image) {
      // The cursor moves come first because the image appears where the cursor stands.
      picture.bytes = cursor_bytes(setup.controls, picture.place.top, picture.place.left) + *image;
      if (setup.method == PictureMethod::kitty) picture.erase = "\x1b_Ga=d\x1b\\";  // delete every image
      return picture;
    }
  }
  // Without libchafa a protocol terminal gets the cells it would get without
  // the protocol.
  PictureSetup cells_setup = setup;
  if (protocol) {
    // Only a user who asked for the protocol is told; a terminal merely
    // known to have it simply gets what the others get.
    if (setup.forced) {
      // Built before picture.method changes below, while it still names the protocol that was
      // asked for.
      picture.notice = std::string("SKYVANE_PICTURE=") + picture.method + ": " + protocol_library_missing +
                       "; the picture was drawn in character cells";
    }
    cells_setup.method = setup.cells;
    picture.method = method_name(cells_setup.method);
    picture.place = fit_canvas(setup.columns, setup.rows, setup.cell_width, setup.cell_height, false, source.aspect);
  }
  const CellPicture cells = draw_stage(cells_setup, source, picture.place);
  picture.bytes = cell_picture_bytes(cells, picture.place, cells_setup.controls, cells_setup.depth);
  return picture;
}

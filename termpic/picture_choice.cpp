/*
 * Maps what is known of a terminal to a drawing method and, separately, to a colour depth. Both
 * are ordered tests where the first match wins, so the order of the lines is the priority.
 * choose_method tries a forced word, then protocols, and ends in cell_method, which has an answer
 * for every input. The results depend on the arguments alone.
 */
#include "termpic/picture_choice.h"

namespace {

struct MethodName {
  PictureMethod method;
  const char* name;
};
// Read in both directions: a method left out here could not be forced by its word, and method_name
// would give "" for it.
constexpr MethodName method_names[] = {
    {PictureMethod::kitty, "kitty"},     {PictureMethod::iterm, "iterm"}, {PictureMethod::sixel, "sixel"},
    {PictureMethod::symbols, "symbols"}, {PictureMethod::text, "text"},
};

bool starts_with(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The terminals known by their environment alone to show pictures.
std::optional<PictureMethod> known_by_environment(const TerminalFacts& facts) {
  if (starts_with(facts.term, "xterm-kitty")) return PictureMethod::kitty;
  if (facts.term_program == "iTerm.app" || facts.term_program == "WezTerm") return PictureMethod::iterm;
  if (starts_with(facts.term, "foot") || starts_with(facts.term, "mlterm")) return PictureMethod::sixel;
  return std::nullopt;
}

}  // namespace

std::optional<PictureMethod> method_named(std::string_view name) {
  for (const MethodName& entry : method_names)
    if (name == entry.name) return entry.method;
  return std::nullopt;
}

const char* method_name(PictureMethod method) {
  for (const MethodName& entry : method_names)
    if (entry.method == method) return entry.name;
  return "";
}

bool is_protocol(PictureMethod method) {
  return method == PictureMethod::kitty || method == PictureMethod::iterm || method == PictureMethod::sixel;
}

PictureMethod choose_method(const TerminalFacts& facts) {
  // An empty or unknown word gives nullopt and falls through to detection. A known one wins even
  // inside a multiplexer or against the terminal's answers.
  if (const auto forced = method_named(facts.forced)) return *forced;
  if (facts.answers.kitty) return PictureMethod::kitty;
  // Inside a multiplexer the variables may still describe the outer terminal, so they are not
  // consulted.
  if (!facts.multiplexer) {
    if (const auto known = known_by_environment(facts)) return *known;
  }
  if (facts.answers.sixel) return PictureMethod::sixel;
  return cell_method(facts);
}

PictureMethod cell_method(const TerminalFacts& facts) {
  if (facts.term == "linux" || starts_with(facts.term, "linux-") || !facts.utf8) return PictureMethod::text;
  return PictureMethod::symbols;
}

ColourDepth colour_depth(const TerminalFacts& facts) {
  if (facts.no_color) return ColourDepth::none;
  const bool direct_asked = facts.colorterm == "truecolor" || facts.colorterm == "24bit";
  // COLORTERM alone is not enough: "truecolor" with a count of 8 still ends at eight. A count of
  // -1 or 0 reaches none unless direct_flag is set.
  if (facts.direct_flag || (direct_asked && facts.colours >= 256)) return ColourDepth::direct;
  if (facts.colours >= 256) return ColourDepth::palette256;
  if (facts.colours >= 16) return ColourDepth::sixteen;
  if (facts.colours >= 8) return ColourDepth::eight;
  return ColourDepth::none;
}

#pragma once

// How a picture is shown in this terminal and in how many colours, from what
// is known of it: the environment, its description and its answers. Pure.

#include "termpic/terminal_answers.h"

#include <optional>
#include <string>
#include <string_view>

enum class PictureMethod {
  kitty,    // kitty graphics protocol
  iterm,    // iTerm2 inline images
  sixel,    // DEC sixels
  symbols,  // vector drawing in Braille dots, 2 x 4 to a cell
  text,     // vector drawing in the line-drawing characters every console font has
};

enum class ColourDepth { none, eight, sixteen, palette256, direct };

struct TerminalFacts {
  std::string term{};          // TERM
  std::string term_program{};  // TERM_PROGRAM
  std::string forced{};        // SKYVANE_PICTURE
  std::string colorterm{};     // COLORTERM
  bool no_color = false;       // NO_COLOR set to anything but empty
  bool multiplexer = false;    // inside tmux or screen: their own answers, no protocol passes
  bool utf8 = true;            // the locale writes UTF-8
  TerminalAnswers answers{};   // what the terminal said (all no when not asked)
  int colours = 0;             // the description's colours: 0 when there is none, -1 when it names none
  bool direct_flag = false;    // the description has RGB or Tc
};

// "kitty", "iterm", "sixel", "symbols" or "text"; nothing for another word.
std::optional<PictureMethod> method_named(std::string_view name);
const char* method_name(PictureMethod method);
bool is_protocol(PictureMethod method);

// SKYVANE_PICTURE when it names a method; else a protocol the terminal
// answered for or is known by its environment to have (kitty, then iTerm2,
// then sixels); else Braille symbols, or the line-drawing text on the Linux
// console and where the locale cannot write Braille.
PictureMethod choose_method(const TerminalFacts& facts);
// The cells of the last choice: the line-drawing text on the Linux console
// and where the locale cannot write Braille, else Braille symbols.
PictureMethod cell_method(const TerminalFacts& facts);

// None with NO_COLOR; direct where the description says RGB or Tc, or
// COLORTERM says truecolor or 24bit over 256 colours; else the description's
// count.
ColourDepth colour_depth(const TerminalFacts& facts);

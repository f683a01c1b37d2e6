// How a picture is shown and in how many colours, for the terminals it meets.
#include "termpic/picture_choice.h"

#include <gtest/gtest.h>

namespace {

// Each row gives only the facts it turns on; the others keep their TerminalFacts defaults.
// Together the rows fix what outranks what: a recognised forced method wins over the terminal's
// name, even over linux, which would otherwise get text.
TEST(PictureChoice, MethodForEachTerminal) {
  struct Case {
    const char* name;
    TerminalFacts facts;
    PictureMethod method;
  };
  // Filled by position: the second value stands for sixels and the third for kitty graphics, as
  // the methods expected of the rows using them show.
  const TerminalAnswers sixel_answer{true, true, false};
  const TerminalAnswers kitty_answer{true, false, true};
  // With multiplexer set, term_program is not believed: the iTerm.app that gives iterm outside
  // gives symbols inside.
  const Case cases[] = {
      {"xterm without sixels", {.term = "xterm-256color"}, PictureMethod::symbols},
      {"xterm -ti vt340 answers 4", {.term = "xterm", .answers = sixel_answer}, PictureMethod::sixel},
      {"kitty by its TERM", {.term = "xterm-kitty"}, PictureMethod::kitty},
      {"kitty by its answer", {.term = "xterm-256color", .answers = kitty_answer}, PictureMethod::kitty},
      {"iTerm2", {.term = "xterm-256color", .term_program = "iTerm.app"}, PictureMethod::iterm},
      {"foot", {.term = "foot"}, PictureMethod::sixel},
      {"mlterm", {.term = "mlterm"}, PictureMethod::sixel},
      {"tmux: its own answer, no sixels", {.term = "tmux-256color", .multiplexer = true}, PictureMethod::symbols},
      {"iTerm2's name leaking into tmux",
       {.term = "tmux-256color", .term_program = "iTerm.app", .multiplexer = true},
       PictureMethod::symbols},
      {"the Linux console", {.term = "linux"}, PictureMethod::text},
      {"a locale without UTF-8", {.term = "xterm-256color", .utf8 = false}, PictureMethod::text},
      {"forced symbols over kitty", {.term = "xterm-kitty", .forced = "symbols"}, PictureMethod::symbols},
      {"forced sixels", {.term = "xterm-256color", .forced = "sixel"}, PictureMethod::sixel},
      {"forced text", {.term = "xterm-256color", .forced = "text"}, PictureMethod::text},
      {"forced iterm", {.term = "linux", .forced = "iterm"}, PictureMethod::iterm},
      {"a word that is no method is no force", {.term = "linux", .forced = "braille"}, PictureMethod::text},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_method(c.facts), c.method) << c.name;
}

// In these rows COLORTERM raises the depth only from a description of 256 colours: truecolor or
// 24bit then gives direct, while truecolor with 8 stays eight, and another word such as yes
// changes nothing. no_color outranks both the count and the direct flag, and a count of 0 or -1
// gives none.
TEST(PictureChoice, ColourDepthFromTheDescriptionAndColorterm) {
  struct Case {
    const char* name;
    TerminalFacts facts;
    ColourDepth depth;
  };
  const Case cases[] = {
      {"xterm: 8", {.term = "xterm", .colours = 8}, ColourDepth::eight},
      {"xterm with COLORTERM=truecolor, still 8", {.colorterm = "truecolor", .colours = 8}, ColourDepth::eight},
      {"xterm-256color", {.colours = 256}, ColourDepth::palette256},
      {"xterm-256color, COLORTERM=truecolor", {.colorterm = "truecolor", .colours = 256}, ColourDepth::direct},
      {"COLORTERM=24bit", {.colorterm = "24bit", .colours = 256}, ColourDepth::direct},
      {"COLORTERM=yes", {.colorterm = "yes", .colours = 256}, ColourDepth::palette256},
      {"RGB in the description", {.colours = 0x1000000, .direct_flag = true}, ColourDepth::direct},
      {"16 colours", {.colours = 16}, ColourDepth::sixteen},
      {"linux", {.term = "linux", .colours = 8}, ColourDepth::eight},
      {"NO_COLOR", {.no_color = true, .colours = 256, .direct_flag = true}, ColourDepth::none},
      {"no description", {.colours = 0}, ColourDepth::none},
      {"a description without colours", {.colours = -1}, ColourDepth::none},
  };
  for (const Case& c : cases) EXPECT_EQ(colour_depth(c.facts), c.depth) << c.name;
}

}  // namespace

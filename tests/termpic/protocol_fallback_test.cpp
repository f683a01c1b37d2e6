// A protocol terminal on a system with libchafa gets its protocol, and on one
// without it the cells it would get without the protocol; a user who forced
// the protocol is told why it was not drawn.
#include "termpic/protocol_picture.h"
#include "termpic/terminal_picture.h"
#include "termpic/vector_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool has_braille(const std::string& text) {  // U+2800..U+28FF
  for (const char* lead : {"\xe2\xa0", "\xe2\xa1", "\xe2\xa2", "\xe2\xa3"})
    if (text.find(lead) != std::string::npos) return true;
  return false;
}

struct LibraryName {
  explicit LibraryName(const char* name) { set_protocol_library_name(name); }
  ~LibraryName() { set_protocol_library_name(nullptr); }
  LibraryName(const LibraryName&) = delete;
  LibraryName& operator=(const LibraryName&) = delete;
};

// A white picture with a diagonal line, as pixels and as a scene.
struct Diagonal {
  VectorScene scene;
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(640 * 350 * 4, 255);
  Diagonal() {
    scene.width = 640;
    scene.height = 350;
    scene.paths.push_back({{{0, 0}, {639, 349}}, true, {0, 0, 0}});
  }
  PictureSource source() const { return {rgba, 640, 350, &scene}; }
};

TEST(ProtocolFallback, EachProtocolWithAndWithoutTheLibrary) {
  const Diagonal picture;
  const PictureSource source = picture.source();

  struct Case {
    PictureMethod method;
    const char* name;
    std::string begin;  // the image sequence's opening
    std::string erase;
  };
  const Case cases[] = {
      {PictureMethod::kitty, "kitty", "\x1b_G", "\x1b_Ga=d\x1b\\"},
      {PictureMethod::iterm, "iterm", "\x1b]1337;File=", ""},
      {PictureMethod::sixel, "sixel", "\x1bP", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureSetup setup;
    setup.method = c.method;
    setup.depth = ColourDepth::direct;

    const TerminalPicture shown = render_terminal_picture(setup, source);
    EXPECT_STREQ(shown.method, c.name);
    EXPECT_NE(shown.bytes.find(c.begin), std::string::npos);
    EXPECT_FALSE(has_braille(shown.bytes));
    EXPECT_EQ(shown.erase, c.erase);

    const LibraryName missing("libchafa-not-installed.so.0");
    const TerminalPicture fallback = render_terminal_picture(setup, source);
    EXPECT_STREQ(fallback.method, "symbols");
    EXPECT_TRUE(has_braille(fallback.bytes));
    EXPECT_EQ(fallback.bytes.find(c.begin), std::string::npos);
    EXPECT_EQ(fallback.erase, "");
  }
}

// Only a protocol SKYVANE_PICTURE asked for, and could not be drawn, has a
// notice; one the terminal is known by is quietly drawn in cells.
TEST(ProtocolFallback, AForcedProtocolThatCannotBeDrawnSaysWhy) {
  const Diagonal picture;
  const PictureSource source = picture.source();
  const auto notice = [](const std::string& method) {
    return "SKYVANE_PICTURE=" + method +
           ": the picture library libchafa.so.0 is not installed; the picture was drawn in character cells";
  };

  struct Case {
    std::vector<std::string> environment;
    bool library = false;  // libchafa there
    const char* method;    // what is drawn
    std::string notice;
  };
  const Case cases[] = {
      {{"SKYVANE_PICTURE=kitty", "TERM=xterm-256color"}, false, "symbols", notice("kitty")},
      {{"SKYVANE_PICTURE=iterm", "TERM=xterm-kitty"}, false, "symbols", notice("iterm")},
      {{"SKYVANE_PICTURE=Sixel", "TERM=foot"}, false, "symbols", notice("sixel")},
      {{"SKYVANE_PICTURE=sixel"}, true, "sixel", ""},
      {{"TERM=xterm-kitty"}, false, "symbols", ""},
      {{"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app"}, false, "symbols", ""},
      {{"SKYVANE_PICTURE=symbols", "TERM=xterm-kitty"}, false, "symbols", ""},
      {{"SKYVANE_PICTURE=pictures", "TERM=mlterm"}, false, "symbols", ""},
      // The cells are those of the console or the locale, as without a protocol.
      {{"SKYVANE_PICTURE=kitty", "TERM=linux"}, false, "text", notice("kitty")},
      {{"TERM=mlterm", "LANG=de_DE.ISO-8859-1"}, false, "text", ""},
      {{"SKYVANE_PICTURE=iterm", "TERM=linux"}, true, "iterm", ""},
  };
  for (const Case& c : cases) {
    std::vector<char*> environment;
    std::vector<std::string> entries = c.environment;
    std::string trace;
    for (std::string& entry : entries) {
      environment.push_back(entry.data());
      trace += entry + " ";
    }
    environment.push_back(nullptr);
    SCOPED_TRACE(trace + (c.library ? "with libchafa" : "without libchafa"));
    const TerminalControls controls = plain_controls();
    const PictureSetup setup = choose_picture(environment_facts(environment.data(), controls), controls, 80, 25, 0, 0);
    const LibraryName name(c.library ? nullptr : "libchafa-not-installed.so.0");
    const TerminalPicture shown = render_terminal_picture(setup, source);
    EXPECT_STREQ(shown.method, c.method);
    EXPECT_EQ(shown.notice, c.notice);
  }
}

}  // namespace

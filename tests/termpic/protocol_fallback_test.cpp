// A protocol terminal on a system with libchafa gets its protocol, and on one
// without it the symbols every other terminal gets.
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

TEST(ProtocolFallback, EachProtocolWithAndWithoutTheLibrary) {
  VectorScene scene;
  scene.width = 640;
  scene.height = 350;
  scene.paths.push_back({{{0, 0}, {639, 349}}, true, {0, 0, 0}});
  const std::vector<std::uint8_t> rgba(640 * 350 * 4, 255);
  const PictureSource source{rgba, 640, 350, &scene};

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

}  // namespace

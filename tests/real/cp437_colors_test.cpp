// The character table and the colour table.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

#include "console/real/colors.h"
#include "console/real/cp437.h"

namespace {

// Checks the conversions behind what the console draws: a character code to its Unicode glyph and
// back, a code point to UTF-8 bytes, and an attribute byte to a CellLook for a given ColorMode.
// Tables of chosen values pin exact results, while loops over the code and attribute ranges check
// what must hold across them, such as no two codes sharing a glyph. The tests pass no state to one
// another; the one that changes the process locale puts it back.
struct GlyphCase {
  unsigned char character;
  char32_t glyph;
};

const GlyphCase glyph_cases[] = {
    {0, U' '},        {1, U'\u263A'},   {'A', U'A'},      {'~', U'~'},      {127, U'\u2302'},
    {128, U'\u00C7'}, {130, U'\u00E9'}, {156, U'\u00A3'}, {176, U'\u2591'}, {179, U'\u2502'},
    {196, U'\u2500'}, {201, U'\u2554'}, {219, U'\u2588'}, {224, U'\u03B1'}, {227, U'\u03C0'},
    {248, U'\u00B0'}, {253, U'\u00B2'}, {254, U'\u25A0'}, {255, U'\u00A0'},
};

TEST(Cp437, CharactersShowAsThePcDrawsThem) {
  for (const GlyphCase& c : glyph_cases) EXPECT_EQ(cp437_to_unicode(c.character), c.glyph) << int(c.character);
}

TEST(Cp437, EveryCharacterHasItsOwnGlyphAndTypesBackToItself) {
  std::set<char32_t> seen;
  // Codes 0 and 255 stay outside the loop: 0 shows the same blank as 32, and 255 is pinned to
  // U+00A0 in the table above.
  for (int character = 1; character < 255; ++character) {
    char32_t glyph = cp437_to_unicode(static_cast<unsigned char>(character));
    if (character != 32) {
      EXPECT_TRUE(seen.insert(glyph).second) << character;
    }
    // Codes 1 to 31 are checked for a glyph of their own but not for the way back.
    if (character >= 32) {
      EXPECT_EQ(unicode_to_cp437(glyph), character) << character;
    }
  }
  // The result is an int so that -1, outside 0 to 255, can mean that no code exists.
  EXPECT_EQ(unicode_to_cp437(U'\u20AC'), -1);
  EXPECT_EQ(unicode_to_cp437(U'\u00C0'), -1);  // A grave is not in the set
}

// The terminal hands a row's changed cells to the library in one call: a glyph
// of any other width than one column would move the rest of the row.
TEST(Cp437, EveryGlyphTakesOneColumn) {
  // The returned pointer belongs to the C library and a later setlocale may overwrite its text, so
  // the name is copied first.
  const std::string old_locale = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int character = 0; character < 256; ++character) {
    // wcwidth depends on the LC_CTYPE set above. Code 0 passes because it maps to a space; the
    // null character itself has width 0.
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437_to_unicode(static_cast<unsigned char>(character)))), 1) << character;
  }
  std::setlocale(LC_CTYPE, old_locale.c_str());
}

// One case for each encoded length, from one byte to four.
TEST(Cp437, Utf8Forms) {
  struct Case {
    char32_t code_point;
    std::string bytes;
  };
  const Case cases[] = {
      {U'A', "A"}, {U'\u00E9', "\xc3\xa9"}, {U'\u2591', "\xe2\x96\x91"}, {U'\U0001F600', "\xf0\x9f\x98\x80"}};
  for (const Case& c : cases) {
    std::string text;
    append_utf8(text, c.code_point);
    EXPECT_EQ(text, c.bytes);
  }
}

struct LookCase {
  const char* name;
  unsigned char attribute;
  ColorMode mode;
  // Both are -1 in monochrome, where only the flags below tell cells apart.
  int foreground, background;
  bool bold, blink, reverse, invisible;
};

// The low four bits are the foreground, the next three the background and the top bit blink. 0xB4
// is thus blinking, background 3 (cyan, 37) and foreground 4 (red, 124). With 8 colours the
// brightness bit becomes bold: 0x2C has foreground 12, shown as red (1) in bold.
const LookCase look_cases[] = {
    {"grey on black", 0x07, ColorMode::palette256, 248, 16, false, false, false, false},
    {"bright white on blue", 0x1F, ColorMode::palette256, 231, 19, false, false, false, false},
    {"grey on blue", 0x17, ColorMode::palette256, 248, 19, false, false, false, false},
    {"yellow on brown", 0x6E, ColorMode::palette256, 227, 130, false, false, false, false},
    {"blinking red on cyan", 0xB4, ColorMode::palette256, 124, 37, false, true, false, false},
    {"bright background shows dark", 0x9F, ColorMode::palette256, 231, 19, false, true, false, false},
    {"bright white on blue, 8 colours", 0x1F, ColorMode::ansi8, 7, 4, true, false, false, false},
    {"grey on blue, 8 colours", 0x17, ColorMode::ansi8, 7, 4, false, false, false, false},
    {"light red on green, 8 colours", 0x2C, ColorMode::ansi8, 1, 2, true, false, false, false},
    {"brown is yellow, 8 colours", 0x06, ColorMode::ansi8, 3, 0, false, false, false, false},
    {"bright on blue, monochrome", 0x1F, ColorMode::monochrome, -1, -1, true, false, false, false},
    {"grey on blue, monochrome", 0x17, ColorMode::monochrome, -1, -1, false, false, false, false},
    {"black on grey, monochrome", 0x70, ColorMode::monochrome, -1, -1, false, false, true, false},
    {"black on black, monochrome", 0x00, ColorMode::monochrome, -1, -1, false, false, false, true},
};

TEST(Colors, AttributesShowInEachMode) {
  for (const LookCase& c : look_cases) {
    CellLook look = look_of(c.attribute, c.mode);
    EXPECT_EQ(look.foreground, c.foreground) << c.name;
    EXPECT_EQ(look.background, c.background) << c.name;
    EXPECT_EQ(look.bold, c.bold) << c.name;
    EXPECT_EQ(look.blink, c.blink) << c.name;
    EXPECT_EQ(look.reverse, c.reverse) << c.name;
    EXPECT_EQ(look.invisible, c.invisible) << c.name;
  }
}

TEST(Colors, EachColourPairStandsForOneColourCombination) {
  for (ColorMode mode : {ColorMode::palette256, ColorMode::ansi8}) {
    std::set<std::pair<int, int>> seen_pairs[256];
    // Stops at 127 because bit 7 only adds blink, which needs no pair of its own.
    for (int attribute = 0; attribute < 128; ++attribute) {
      CellLook look = look_of(static_cast<unsigned char>(attribute), mode);
      ASSERT_GE(look.pair, 0);
      ASSERT_LT(look.pair, color_pairs_needed(mode)) << attribute;
      seen_pairs[look.pair].insert({look.foreground, look.background});
    }
    // Attributes may share a pair if their colours agree: with 8 colours 0x17 and 0x1F are both 7
    // on 4 and differ only in bold.
    for (const auto& colours : seen_pairs) EXPECT_LE(colours.size(), 1u);
  }
  // Pair 0 is the terminal's default, made grey on black.
  EXPECT_EQ(look_of(0x07, ColorMode::ansi8).pair, 0);
}

}  // namespace

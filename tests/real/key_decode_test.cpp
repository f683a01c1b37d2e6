// The key decoder on its own, with a key map of made-up codes: what each
// event, alone or with the one after an Esc, becomes.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/real/key_decode.h"

namespace {

constexpr int code_home = 1001;
constexpr int code_ctrl_left = 1002;
constexpr int code_f10 = 1003;
constexpr int code_resize = 1004;
constexpr int code_backspace = 1005;
constexpr int code_enter = 1006;
constexpr int code_unknown = 1007;

KeyMap test_map() {
  KeyMap map;
  map.bindings = {{code_home, scan_home},
                  {code_ctrl_left, scan_ctrl_left},
                  {code_f10, scan_f10},
                  {code_home, scan_end}};  // a second binding of a code never wins
  map.resize_code = code_resize;
  map.backspace_code = code_backspace;
  map.enter_code = code_enter;
  return map;
}

KeyEvent character(int code) { return {code, false}; }
KeyEvent function(int code) { return {code, true}; }

struct DecodeCase {
  const char* name;
  KeyEvent first;
  KeyEvent second;
  KeyAction action;
  std::string text;
  bool used_second;
};

const DecodeCase decode_cases[] = {
    {"digit", character('5'), {}, KeyAction::key, "5", false},
    {"letter", character('y'), {}, KeyAction::key, "y", false},
    {"carriage return is Enter", character(13), {}, KeyAction::key, "\r", false},
    {"line feed is Enter", character(10), {}, KeyAction::key, "\r", false},
    {"keypad Enter", function(code_enter), {}, KeyAction::key, "\r", false},
    {"DEL is Backspace", character(127), {}, KeyAction::key, "\b", false},
    {"BS is Backspace", character(8), {}, KeyAction::key, "\b", false},
    {"library Backspace", function(code_backspace), {}, KeyAction::key, "\b", false},
    {"Tab", character(9), {}, KeyAction::key, "\t", false},
    {"Ctrl+A stays a control character", character(1), {}, KeyAction::key, "\x01", false},
    {"Ctrl+@ is scan 3", character(0), {}, KeyAction::key, std::string("\0\x03", 2), false},
    {"Ctrl+C ends the program", character(3), {}, KeyAction::interrupt, "", false},
    {"bound function key", function(code_home), {}, KeyAction::key, std::string("\0G", 2), false},
    {"Ctrl+Left", function(code_ctrl_left), {}, KeyAction::key, std::string("\0s", 2), false},
    {"F10", function(code_f10), {}, KeyAction::key, std::string("\0D", 2), false},
    {"unknown function key is nothing", function(code_unknown), {}, KeyAction::ignore, "", false},
    {"window size", function(code_resize), {}, KeyAction::resize, "", false},
    {"lone Esc", character(27), {}, KeyAction::key, "\x1b", false},
    {"Alt+a", character(27), character('a'), KeyAction::key, std::string("\0\x1e", 2), true},
    {"Alt+Z", character(27), character('Z'), KeyAction::key, std::string("\0,", 2), true},
    {"Esc then a digit keeps the digit", character(27), character('1'), KeyAction::key, "\x1b", false},
    {"Esc then Esc keeps the second", character(27), character(27), KeyAction::key, "\x1b", false},
    {"Esc then a function key keeps it", character(27), function(code_home), KeyAction::key, "\x1b", false},
    {"e acute is 130", character(0xE9), {}, KeyAction::key, "\x82", false},
    {"light shade is 176", character(0x2591), {}, KeyAction::key, "\xb0", false},
    {"pound sign is 156", character(0xA3), {}, KeyAction::key, "\x9c", false},
    {"euro sign has no byte", character(0x20AC), {}, KeyAction::bell, "", false},
    {"a CJK character has no byte", character(0x4E2D), {}, KeyAction::bell, "", false},
    {"nothing came", {}, {}, KeyAction::ignore, "", false},
};

TEST(KeyDecode, EventsBecomeKeyTexts) {
  KeyMap map = test_map();
  for (const DecodeCase& c : decode_cases) {
    DecodedKey key = decode_key(map, c.first, c.second);
    EXPECT_EQ(key.action, c.action) << c.name;
    EXPECT_EQ(key.text, c.text) << c.name;
    EXPECT_EQ(key.used_second, c.used_second) << c.name;
  }
}

TEST(KeyDecode, OnlyEscAsksForTheNextEvent) {
  EXPECT_TRUE(key_needs_second(character(27)));
  EXPECT_FALSE(key_needs_second(function(27)));  // a function code that happens to be 27
  EXPECT_FALSE(key_needs_second(character('a')));
  EXPECT_FALSE(key_needs_second({}));
}

TEST(KeyDecode, EveryDigitKeyGivesItsDigit) {
  KeyMap map = test_map();
  for (char digit = '0'; digit <= '9'; ++digit)
    EXPECT_EQ(decode_key(map, character(digit)).text, std::string(1, digit));
}

TEST(KeyDecode, AnyCodeGivesAtMostTwoCharacters) {
  KeyMap map = test_map();
  for (int code = -5; code < 0x11000; code += 7)
    for (bool is_function : {false, true}) {
      DecodedKey key = decode_key(map, {code, is_function}, character('q'));
      EXPECT_LE(key.text.size(), 2u) << code;
      if (key.action != KeyAction::key) {
        EXPECT_TRUE(key.text.empty()) << code;
      }
    }
}

}  // namespace

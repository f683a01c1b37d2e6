#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Turning what the terminal library reads into the key texts of the console:
// pure functions of the events they are given, so that tables of inputs test
// them and a fuzzer can feed them.

// One input as the terminal library hands it over: a function key code, or
// one byte from the terminal. Code -1: nothing came.
struct KeyEvent {
  int code = -1;
  bool function = false;
};

// A function key code of this terminal and the scan code it stands for.
struct KeyBinding {
  int code;
  unsigned char scan;
};

// The function key codes this terminal produces; first binding of a code wins.
struct KeyMap {
  std::vector<KeyBinding> bindings;
  int resize_code = -1;  // the code that reports a new window size
  int backspace_code = -1;
  int enter_code = -1;  // the keypad's Enter
};

// How the terminal's bytes spell characters: UTF-8, or one byte for each
// character (the code point of every byte; Latin-1 unless the locale says
// otherwise).
struct InputCharset {
  bool utf8 = true;
  std::array<char32_t, 256> single_bytes = latin1();

  static std::array<char32_t, 256> latin1() {
    std::array<char32_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<char32_t>(byte);
    return table;
  }
};

enum class KeyAction {
  key,        // text holds the key text
  bell,       // a character the PC character set lacks, or bytes that spell none
  ignore,     // nothing the program sees (an unknown function key)
  resize,     // the window changed size
  interrupt,  // Ctrl+C: the program ends
};

struct DecodedKey {
  KeyAction action = KeyAction::ignore;
  std::string text;
};

// The key text of a key that no screen has a use for (a terminal's report
// such as a mouse click or the marks around pasted text): a wrong response at
// a menu, refused by the line editor.
std::string unusable_key();

// The events read from the terminal and not yet decoded. One key can take
// several events (Esc sequences, the bytes of one character); those that
// came with it are fetched by read_more, which never waits.
struct PendingEvents {
  std::deque<KeyEvent> events;
  std::function<KeyEvent()> read_more;  // may be empty: nothing more comes

  // The event at this place, read when it has not been yet; code -1 when
  // nothing more is waiting.
  KeyEvent at(std::size_t place);
};

// Decodes the key at the front of `pending` and removes the events it took;
// ignore when nothing is pending.
DecodedKey take_key(const KeyMap& map, const InputCharset& charset, PendingEvents& pending);

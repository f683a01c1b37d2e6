#pragma once

#include <string>
#include <vector>

// Turning what the terminal library reads into the key texts of the console:
// pure functions of the codes they are given, so that tables of inputs test
// them and a fuzzer can feed them.

// One input as the terminal library hands it over: a function key code, or a
// character (Unicode code point). Code -1: nothing came.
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

enum class KeyAction {
  key,        // text holds the key text
  bell,       // a character the PC character set lacks
  ignore,     // nothing the program sees (an unknown function key)
  resize,     // the window changed size
  interrupt,  // Ctrl+C: the program ends
};

struct DecodedKey {
  KeyAction action = KeyAction::ignore;
  std::string text;
  bool used_second = false;  // the second event was part of this key
};

// True when the key can only be told after one more event is read, without
// waiting (Esc, or Alt with a letter).
bool key_needs_second(KeyEvent first);

// first: the event read; second: the next one when key_needs_second said so
// (code -1 when none was waiting). An unused second event stays for the next
// key.
DecodedKey decode_key(const KeyMap& map, KeyEvent first, KeyEvent second = {});

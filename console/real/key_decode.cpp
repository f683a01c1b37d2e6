#include "console/real/key_decode.h"

#include "console/keys.h"
#include "console/real/cp437.h"

namespace {

constexpr int escape = 27;
constexpr int control_c = 3;
constexpr int control_at = 0;  // Ctrl+@ (Ctrl+2): the PC gives it as scan 3
constexpr unsigned char scan_control_at = 3;
constexpr int delete_character = 127;
constexpr int line_feed = 10;
constexpr unsigned char scan_alt_left_bracket = 0x1A;
// A terminal's report is never longer than this; a longer run is cut into
// more than one unusable key.
constexpr std::size_t longest_sequence = 32;
constexpr std::size_t x10_mouse_bytes = 3;  // after Esc [ M: button, column, row

DecodedKey key_text(std::string text) { return {KeyAction::key, std::move(text)}; }

// Alt with a key that gives a character: the scan code of that key on the
// PC's keyboard (shifted punctuation shares its key's code), 0 for none.
unsigned char alt_scan_code(char32_t character) {
  struct AltKey {
    char32_t character;
    unsigned char scan;
  };
  static constexpr AltKey alt_keys[] = {
      {'1', 0x78}, {'!', 0x78}, {'2', 0x79},  {'@', 0x79},  {'3', 0x7A},  {'#', 0x7A},  {'4', 0x7B},  {'$', 0x7B},
      {'5', 0x7C}, {'%', 0x7C}, {'6', 0x7D},  {'^', 0x7D},  {'7', 0x7E},  {'&', 0x7E},  {'8', 0x7F},  {'*', 0x7F},
      {'9', 0x80}, {'(', 0x80}, {'0', 0x81},  {')', 0x81},  {'-', 0x82},  {'_', 0x82},  {'=', 0x83},  {'+', 0x83},
      {'[', 0x1A}, {'{', 0x1A}, {']', 0x1B},  {'}', 0x1B},  {';', 0x27},  {':', 0x27},  {'\'', 0x28}, {'"', 0x28},
      {'`', 0x29}, {'~', 0x29}, {'\\', 0x2B}, {'|', 0x2B},  {',', 0x33},  {'<', 0x33},  {'.', 0x34},  {'>', 0x34},
      {'/', 0x35}, {'?', 0x35}, {' ', 0x39},  {'\r', 0x1C}, {'\n', 0x1C}, {'\t', 0xA5}, {'\b', 0x0E}, {127, 0x0E},
  };
  if (character < 128) {
    if (unsigned char scan = letter_scan_code(static_cast<char>(character)); scan != 0) return scan;
  }
  for (const AltKey& key : alt_keys)
    if (key.character == character) return key.scan;
  return 0;
}

// Keys of the numeric keypad in its application mode (Esc O and a letter).
struct KeypadKey {
  int final;
  char text;
};
constexpr KeypadKey keypad_keys[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'},
    {'y', '9'}, {'n', '.'}, {'l', ','}, {'k', '+'}, {'m', '-'}, {'j', '*'}, {'o', '/'}, {'X', '='}, {'M', key_enter},
};

bool is_byte(KeyEvent event) { return !event.function && event.code >= 0; }

// One character from the front of the events at `place`.
struct Character {
  char32_t code_point = 0;
  std::size_t length = 0;  // events it took
  bool valid = false;      // false: bytes that spell no character
};

Character character_at(PendingEvents& pending, std::size_t place, const InputCharset& charset) {
  KeyEvent first = pending.at(place);
  if (!is_byte(first)) return {};
  // A code beyond a byte is a character already.
  if (first.code > 0xFF) return {static_cast<char32_t>(first.code), 1, true};
  unsigned char lead = static_cast<unsigned char>(first.code);
  if (!charset.utf8) return {charset.single_bytes[lead], 1, true};
  if (lead < 0x80) return {lead, 1, true};

  std::size_t following = 0;
  char32_t least = 0;
  char32_t code_point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    following = 1;
    least = 0x80;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    following = 2;
    least = 0x800;
    code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    following = 3;
    least = 0x10000;
    code_point = lead & 0x07;
  } else {
    return {0, 1, false};
  }
  for (std::size_t i = 1; i <= following; ++i) {
    KeyEvent next = pending.at(place + i);
    // A byte that does not continue the character is the start of what follows.
    if (!is_byte(next) || next.code > 0xFF || (next.code & 0xC0) != 0x80) return {0, i, false};
    code_point = code_point << 6 | static_cast<char32_t>(next.code & 0x3F);
  }
  bool valid = code_point >= least && code_point <= 0x10FFFF && !(code_point >= 0xD800 && code_point <= 0xDFFF);
  return {code_point, following + 1, valid};
}

DecodedKey character_key(char32_t code_point) {
  switch (code_point) {
    case control_c:
      return {KeyAction::interrupt, {}};
    case control_at:
      return key_text(extended_key(scan_control_at));
    case delete_character:
      return key_text(std::string(1, key_backspace));
    case line_feed:
      return key_text(std::string(1, key_enter));
    default:
      break;
  }
  int character = unicode_to_cp437(code_point);
  if (character < 0) return {KeyAction::bell, {}};
  return key_text(std::string(1, static_cast<char>(character)));
}

void take(PendingEvents& pending, std::size_t count) {
  for (std::size_t i = 0; i < count && !pending.events.empty(); ++i) pending.events.pop_front();
}

// Esc [ and what follows it: a terminal's report (a mouse click, the marks
// around pasted text, any control sequence) as one unusable key; Esc [ alone
// is Alt+[.
DecodedKey control_sequence(PendingEvents& pending) {
  KeyEvent third = pending.at(2);
  if (!is_byte(third)) {
    take(pending, 2);
    return key_text(extended_key(scan_alt_left_bracket));
  }
  std::size_t length = 2;
  if (third.code == 'M') {
    // The old mouse report: three raw bytes after the M, whatever they are.
    length = 3;
    while (length < 3 + x10_mouse_bytes && is_byte(pending.at(length))) ++length;
  } else {
    // Parameters and intermediates, then one final byte.
    while (length < longest_sequence) {
      KeyEvent next = pending.at(length);
      if (!is_byte(next) || next.code < 0x20 || next.code > 0x7E) break;
      ++length;
      if (next.code >= 0x40) break;
    }
  }
  take(pending, length);
  return key_text(unusable_key());
}

DecodedKey escape_key(PendingEvents& pending, const InputCharset& charset) {
  KeyEvent second = pending.at(1);
  if (!is_byte(second) || second.code == escape) {
    take(pending, 1);
    return key_text(std::string(1, key_escape));
  }
  if (second.code == '[') return control_sequence(pending);
  if (second.code == 'O') {
    KeyEvent third = pending.at(2);
    if (is_byte(third) && third.code >= 0x40 && third.code <= 0x7E) {
      take(pending, 3);
      for (const KeypadKey& key : keypad_keys)
        if (key.final == third.code) return key_text(std::string(1, key.text));
      return key_text(unusable_key());
    }
  }
  // Alt with a key arrives as Esc and that key's character at once.
  Character character = character_at(pending, 1, charset);
  if (!character.valid || (character.code_point < 0x20 && alt_scan_code(character.code_point) == 0)) {
    take(pending, 1);  // Esc, then that on its own (Ctrl+C stays an interrupt)
    return key_text(std::string(1, key_escape));
  }
  take(pending, 1 + character.length);
  unsigned char scan = alt_scan_code(character.code_point);
  return key_text(scan != 0 ? extended_key(scan) : unusable_key());
}

}  // namespace

std::string unusable_key() { return extended_key(0); }

KeyEvent PendingEvents::at(std::size_t place) {
  while (events.size() <= place) {
    KeyEvent next = read_more ? read_more() : KeyEvent{};
    if (next.code < 0) return {};
    events.push_back(next);
  }
  return events[place];
}

DecodedKey take_key(const KeyMap& map, const InputCharset& charset, PendingEvents& pending) {
  KeyEvent first = pending.at(0);
  if (first.code < 0) {
    take(pending, 1);  // a stray "nothing" among the events
    return {};
  }
  if (first.function) {
    take(pending, 1);
    if (first.code == map.resize_code) return {KeyAction::resize, {}};
    if (first.code == map.backspace_code) return key_text(std::string(1, key_backspace));
    if (first.code == map.enter_code) return key_text(std::string(1, key_enter));
    for (const KeyBinding& binding : map.bindings)
      if (binding.code == first.code) return key_text(extended_key(binding.scan));
    return {};
  }
  if (first.code == escape) return escape_key(pending, charset);
  Character character = character_at(pending, 0, charset);
  take(pending, character.length);
  if (!character.valid) return {KeyAction::bell, {}};
  return character_key(character.code_point);
}

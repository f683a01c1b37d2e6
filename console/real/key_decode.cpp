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

DecodedKey key_text(std::string text) { return {KeyAction::key, std::move(text), false}; }

}  // namespace

bool key_needs_second(KeyEvent first) { return !first.function && first.code == escape; }

DecodedKey decode_key(const KeyMap& map, KeyEvent first, KeyEvent second) {
  if (first.code < 0) return {};
  if (first.function) {
    if (first.code == map.resize_code) return {KeyAction::resize, {}, false};
    if (first.code == map.backspace_code) return key_text(std::string(1, key_backspace));
    if (first.code == map.enter_code) return key_text(std::string(1, key_enter));
    for (const KeyBinding& binding : map.bindings)
      if (binding.code == first.code) return key_text(extended_key(binding.scan));
    return {};
  }

  switch (first.code) {
    case control_c:
      return {KeyAction::interrupt, {}, false};
    case control_at:
      return key_text(extended_key(scan_control_at));
    case delete_character:
      return key_text(std::string(1, key_backspace));
    case line_feed:
      return key_text(std::string(1, key_enter));
    case escape:
      // Alt with a letter arrives as Esc and the letter at once.
      if (!second.function && second.code >= 0 && second.code < 128) {
        unsigned char scan = letter_scan_code(static_cast<char>(second.code));
        if (scan != 0) return {KeyAction::key, extended_key(scan), true};
      }
      return key_text(std::string(1, key_escape));
    default:
      break;
  }

  int character = unicode_to_cp437(static_cast<char32_t>(first.code));
  if (character < 0) return {KeyAction::bell, {}, false};
  return key_text(std::string(1, static_cast<char>(character)));
}

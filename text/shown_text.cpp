/*
 * Makes text printable by walking it character by character: utf8_length_at judges the bytes at a
 * position, shown_text copies or escapes them by that answer, and echoed shortens the result. The
 * escaping comes before the cut, so the limit applies to what is displayed, not to what was typed.
 */
#include "text/shown_text.h"

namespace {

// A position past the end is no continuation, so a sequence cut short by the end of the text
// counts as invalid instead of being read beyond it.
bool continues(std::string_view text, std::size_t at, unsigned char low = 0x80, unsigned char high = 0xBF) {
  if (at >= text.size()) return false;
  const auto byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

void append_escape(std::string& out, unsigned char byte) {
  constexpr char digits[] = "0123456789abcdef";
  out += "\\x";
  out += digits[byte >> 4];
  out += digits[byte & 0x0F];
}

}  // namespace

// The caller must keep at below text.size(), as the lead byte is read unchecked.
std::size_t utf8_length_at(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  // The ranges of the second byte that exclude overlong forms, surrogates and
  // code points above U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return continues(text, at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continues(text, at + 1, low, high) && continues(text, at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continues(text, at + 1, low, high) && continues(text, at + 2) && continues(text, at + 3) ? 4 : 0;
  }
  return 0;
}

std::string shown_text(std::string_view text, std::string_view keep) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // Printable ASCII goes as it is, a run at a time.
    std::size_t plain = at;
    while (plain < text.size() && static_cast<unsigned char>(text[plain]) >= 0x20 &&
           static_cast<unsigned char>(text[plain]) < 0x7F) {
      ++plain;
    }
    if (plain > at) {
      out.append(text.substr(at, plain - at));
      at = plain;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = utf8_length_at(text, at);
    // Only the one bad byte is consumed, so reading picks up again at the very next one: E2
    // followed by "A" comes out as "\xe2A".
    if (length == 0) {
      append_escape(out, byte);
      ++at;
    } else if (length == 1 && (byte < 0x20 || byte == 0x7F) && keep.find(char(byte)) == std::string_view::npos) {
      append_escape(out, byte);
      ++at;
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      // U+0080 to U+009F, the C1 controls.
      append_escape(out, byte);
      append_escape(out, static_cast<unsigned char>(text[at + 1]));
      at += 2;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

std::string echoed(std::string_view value) {
  // With no controls kept, a newline becomes \x0a and the result stays on one line.
  const std::string shown = shown_text(value);
  std::size_t characters = 0;
  for (std::size_t at = 0; at < shown.size(); ++at) {
    // Continuation bytes are not counted, so the cut below falls on the first byte of a character
    // and cannot split one. An escape such as \x1b counts as four characters.
    if ((static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80) continue;
    // Reached only when a 61st character begins; a text of exactly 60 is returned whole.
    if (characters == echo_limit) return shown.substr(0, at) + "\u2026";
    ++characters;
  }
  return shown;
}

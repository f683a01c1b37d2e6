/*
 * Recognises the two kinds of terminal answer in a byte stream that may also hold typed keys. Two
 * matchers return the length of a complete answer at the start of the bytes, or 0, and the other
 * functions step through the stream by those lengths. An answer cut off midway looks the same as
 * no answer.
 */
#include "termpic/terminal_answers.h"

namespace {

constexpr char escape = '\x1b';

// ESC [ ? <digits and ;> c
std::size_t attributes_at(std::string_view bytes) {
  if (bytes.size() < 4 || bytes[0] != escape || bytes[1] != '[' || bytes[2] != '?') return 0;
  for (std::size_t k = 3; k < bytes.size(); ++k) {
    const char c = bytes[k];
    if (c == 'c') return k + 1;
    if ((c < '0' || c > '9') && c != ';') return 0;
  }
  return 0;
}

// ESC _ G <anything> ESC '\'
std::size_t graphics_at(std::string_view bytes) {
  if (bytes.size() < 5 || bytes[0] != escape || bytes[1] != '_' || bytes[2] != 'G') return 0;
  const std::size_t end = bytes.find("\x1b\\", 3);
  return end == std::string_view::npos ? 0 : end + 2;
}

bool has_attribute(std::string_view answer, std::string_view wanted) {
  // The matched answer has at least 4 bytes, so the subtraction cannot wrap; "ESC[?c" gives an
  // empty list.
  std::string_view list = answer.substr(3, answer.size() - 4);  // between "ESC[?" and "c"
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    // Whole fields are compared, so "4" is not found in "64;1". Without a semicolon, substr takes
    // the rest.
    if (list.substr(0, end) == wanted) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

std::size_t answer_at(std::string_view bytes) {
  if (const std::size_t n = attributes_at(bytes)) return n;
  return graphics_at(bytes);
}

bool only_answers(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t n = answer_at(bytes);
    if (n == 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

TerminalAnswers decode_answers(std::string_view bytes, int elapsed_ms, int limit_ms) {
  TerminalAnswers answers;
  bool kitty_ok = false;
  bool sixel = false;
  // Bytes that start no answer are skipped one at a time, which steps over keys typed in between.
  for (std::size_t at = 0; at < bytes.size() && !answers.complete; ++at) {
    const std::string_view rest = bytes.substr(at);
    if (const std::size_t n = graphics_at(rest)) {
      // The 5 bytes left out are the 3 of the opening and the 2 of the terminator.
      const std::string_view body = rest.substr(3, n - 5);  // "i=31;OK" or "i=31;ENOENT:..."
      const std::size_t semicolon = body.find(';');
      kitty_ok = kitty_ok || (semicolon != std::string_view::npos && body.substr(semicolon + 1, 2) == "OK");
      // One less than the length, because the loop adds the last step itself.
      at += n - 1;
    } else if (const std::size_t m = attributes_at(rest)) {
      sixel = has_attribute(rest.substr(0, m), "4");
      answers.complete = true;
    }
  }
  // A late answer clears only the capabilities; complete stays true, so the caller still knows
  // that the reply arrived.
  if (elapsed_ms <= limit_ms) {
    answers.kitty = kitty_ok;
    answers.sixel = sixel;
  }
  return answers;
}

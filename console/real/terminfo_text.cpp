/*
 * Looks a capability up by name, fills in its parameters when given, and gathers what tputs sends
 * into a string. The gathering goes through one shared pointer, so two calls must not run at once.
 */
#include "console/real/terminfo_text.h"

#include <curses.h>
#include <term.h>

namespace {

// tputs hands its bytes to a plain function, one at a time.
std::string* output_target = nullptr;

int append_byte(int byte) {
  if (output_target != nullptr) output_target->push_back(static_cast<char>(byte));
  return byte;
}

// tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
// capability.
bool present(const char* text) { return text != nullptr && text != reinterpret_cast<const char*>(-1); }

std::string sent_bytes(const char* text) {
  std::string bytes;
  if (!present(text)) return bytes;
  output_target = &bytes;
  tputs(text, 1, append_byte);
  output_target = nullptr;
  return bytes;
}

}  // namespace

bool has_terminfo_bytes(const char* name) { return cur_term != nullptr && present(tigetstr(name)); }

std::string terminfo_bytes(const char* name) {
  if (cur_term == nullptr) return {};
  return sent_bytes(tigetstr(name));
}

std::string terminfo_bytes(const char* name, int first, int second) {
  if (cur_term == nullptr) return {};
  const char* text = tigetstr(name);
  if (!present(text)) return {};
  return sent_bytes(tiparm(text, first, second));
}

// Key texts from the terminal: events read from the library, decoded by the
// key tables; an event read ahead (after an Esc) waits for the next read.
#include <unistd.h>
#include <string>

#include "console/platform.h"
#include "console/real/key_decode.h"
#include "console/real/terminal.h"
#include "console/real/terminal_restore.h"

namespace {

KeyEvent read_ahead;  // code -1: none

KeyEvent next_event(bool wait) {
  if (read_ahead.code >= 0) {
    KeyEvent event = read_ahead;
    read_ahead = {};
    return event;
  }
  return terminal::read_event(wait);
}

}  // namespace

namespace platform {

void present(const Console& con) { terminal::present(con); }

std::string read_key(bool wait) {
  for (;;) {
    KeyEvent first = next_event(wait);
    if (first.code < 0) return {};
    KeyEvent second;
    if (key_needs_second(first)) second = next_event(false);
    DecodedKey key = decode_key(terminal::key_map(), first, second);
    if (!key.used_second && second.code >= 0) read_ahead = second;
    switch (key.action) {
      case KeyAction::key:
        return key.text;
      case KeyAction::bell:
        terminal::ring_bell();
        break;
      case KeyAction::interrupt:
        exit_program(interrupt_status);
      case KeyAction::ignore:
      case KeyAction::resize:
        break;
    }
  }
}

void discard_keys() {
  read_ahead = {};
  terminal::discard_input();
}

void bell() { terminal::ring_bell(); }

bool console_redirected() { return !isatty(0) || !isatty(1); }

}  // namespace platform

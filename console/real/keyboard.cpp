// Key texts from the terminal: events read from the library, decoded by the
// key tables; the events read with a key and not part of it wait for the
// next read.
#include <unistd.h>
#include <string>

#include "console/platform.h"
#include "console/real/key_decode.h"
#include "console/real/terminal.h"
#include "console/real/terminal_restore.h"

namespace {

PendingEvents pending;

}  // namespace

namespace platform {

void present(const Console& con) { terminal::present(con); }

std::string read_key(bool wait) {
  for (;;) {
    if (pending.events.empty()) {
      KeyEvent first = terminal::read_event(wait);
      if (first.code < 0) return {};
      pending.events.push_back(first);
    }
    if (!pending.read_more) pending.read_more = [] { return terminal::read_event(false); };
    DecodedKey key = take_key(terminal::key_map(), terminal::input_charset(), pending);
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
  pending.events.clear();
  terminal::discard_input();
}

void bell() { terminal::ring_bell(); }

bool console_redirected() { return !isatty(0) || !isatty(1); }

}  // namespace platform

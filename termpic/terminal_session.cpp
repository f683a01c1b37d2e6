#include "termpic/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>
#include <cerrno>

#include "console/real/terminal_restore.h"
#include "console/real/terminfo_text.h"
#include "console/real/write_all.h"
#include "termpic/terminal_answers.h"

namespace {

constexpr int clock_tick_ms = 55;  // one tick of the PC clock, 18.2 a second
constexpr int key_tail_ms = 30;    // the bytes of one key arrive closer together than this
constexpr unsigned char ctrl_c = 0x03;

// For a terminal without a description (known by its environment alone).
constexpr char plain_hide_cursor[] = "\x1b[?25l";
constexpr char plain_show_cursor[] = "\x1b[?25h";
constexpr char plain_attributes[] = "\x1b[0m";
constexpr char plain_clear[] = "\x1b[2J\x1b[H";

std::string described_or(const char* name, const char* plain) {
  if (cur_term == nullptr) return plain;
  return has_terminfo_bytes(name) ? terminfo_bytes(name) : std::string();
}

// Waits until the file is readable or the time is up; with wake_on_signal a
// signal ends the wait too, so that its flag is looked at.
enum class Wait { readable, timeout, signalled };
Wait wait_readable(int fd, int timeout_ms, bool wake_on_signal) {
  pollfd entry{fd, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) {
      if (wake_on_signal) return Wait::signalled;
      continue;
    }
    return ready > 0 ? Wait::readable : Wait::timeout;
  }
}

}  // namespace

std::string blank_screen_bytes() {
  return described_or("civis", plain_hide_cursor) + described_or("sgr0", plain_attributes) +
         described_or("clear", plain_clear);
}

std::string restored_screen_bytes(const std::string& erase) {
  return erase + described_or("sgr0", plain_attributes) + described_or("clear", plain_clear) +
         described_or("cnorm", plain_show_cursor);
}

bool open_session(TerminalSession& session, int output_fd, const std::string& erase) {
  session.output_fd = output_fd;
  session.erase = erase;
  session.input_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  session.own_input = session.input_fd >= 0;
  if (!session.own_input) session.input_fd = ::isatty(STDIN_FILENO) ? STDIN_FILENO : output_fd;
  if (::tcgetattr(session.input_fd, &session.saved) != 0) return false;
  // The terminal's description, for the bytes that blank and restore it;
  // none when the terminal is known by its environment alone.
  int found = 0;
  if (setupterm(nullptr, output_fd, &found) != OK || found != 1) cur_term = nullptr;

  termios raw = session.saved;
  raw.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INPCK | ISTRIP | IXON));
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN));
  // Ctrl+C and Ctrl+\ arrive as bytes (keys); the suspend key stays the
  // terminal's, so that Ctrl+Z stops the program as in the shell.
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  install_restore_handlers(nullptr);
  arm_restore(session.input_fd, session.saved, restored_screen_bytes(erase), output_fd);
  // Stopped from outside: the screen and modes go back while we are away;
  // on the way back the cursor is hidden again and the map drawn anew.
  arm_stop_and_continue(raw, described_or("civis", plain_hide_cursor));

  if (::tcsetattr(session.input_fd, TCSAFLUSH, &raw) != 0) {
    disarm_restore();
    if (session.own_input) ::close(session.input_fd);
    session.own_input = false;
    return false;
  }
  session.raw = true;
  return true;
}

void set_session_erase(TerminalSession& session, const std::string& erase) {
  session.erase = erase;
  if (session.raw) arm_restore(session.input_fd, session.saved, restored_screen_bytes(erase), session.output_fd);
}

void write_all(const TerminalSession& session, const std::string& bytes) { write_all(session.output_fd, bytes); }

KeyOutcome wait_for_key(const TerminalSession& session) {
  unsigned char buffer[64];
  // Keys typed while the picture was drawn, and during one more tick, are thrown away.
  if (wait_readable(session.input_fd, clock_tick_ms, false) == Wait::readable) {
    [[maybe_unused]] ssize_t dropped = ::read(session.input_fd, buffer, sizeof buffer);
  }
  ::tcflush(session.input_fd, TCIFLUSH);

  bool seen_break = false;
  bool seen_key = false;
  for (;;) {
    if (interrupt_requested()) return KeyOutcome::break_key;
    if (ending_signal() != 0) return KeyOutcome::ended;
    if (resumed()) write_all(session, blank_screen_bytes() + session.picture);
    const Wait waited = wait_readable(session.input_fd, seen_key ? key_tail_ms : -1, true);
    if (waited == Wait::signalled) continue;
    if (waited == Wait::timeout) break;
    const ssize_t got = ::read(session.input_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return seen_key ? (seen_break ? KeyOutcome::break_key : KeyOutcome::key) : KeyOutcome::lost;
    // A terminal's answer to a question asked before the picture, arriving
    // after we stopped listening, is no key.
    if (!seen_key && only_answers({reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got)})) continue;
    if (!seen_key) seen_break = buffer[0] == ctrl_c;
    seen_key = true;
  }
  return seen_break ? KeyOutcome::break_key : KeyOutcome::key;
}

void close_session(TerminalSession& session) {
  if (!session.raw) return;
  write_all(session, restored_screen_bytes(session.erase));
  disarm_restore();
  ::tcsetattr(session.input_fd, TCSAFLUSH, &session.saved);
  session.raw = false;
  if (session.own_input) ::close(session.input_fd);
  session.own_input = false;
}

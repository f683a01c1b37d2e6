/*
 * Takes over the terminal while a picture is on screen, waits for a key and puts everything back.
 * open_session saves the modes, sets up the signal handlers and then switches to raw input;
 * wait_for_key reads from the descriptor it chose; close_session undoes these steps. The way back
 * is held twice, in the session for the normal end and in signal_restore for a signal, and both
 * use restored_screen_bytes.
 */
#include "northdev/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int clock_tick_ms = 55;  // one tick of the PC clock, 18.2 a second
constexpr int key_tail_ms = 30;    // the bytes of one key arrive closer together than this
constexpr unsigned char ctrl_c = 0x03;

// What a signal handler needs to put the terminal back. A signal can arrive at
// any point, so this is the one record that lives outside the session; it is
// filled before the handlers go in and emptied when they come out.
struct SignalRestore {
  int output_fd = -1;
  // Also serves as the switch: below 0 the handler leaves the terminal alone.
  int input_fd = -1;
  termios modes{};
  // A plain array, because a signal handler must not allocate memory.
  char bytes[128] = {};
  std::size_t length = 0;
};
SignalRestore signal_restore;

constexpr int handled_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// Keeps to calls that POSIX allows in a handler. SIGTERM and SIGHUP are raised again under their
// default action, so the parent process sees the real cause of death.
void restore_from_signal(int signal_number) {
  if (signal_restore.input_fd >= 0) {
    [[maybe_unused]] ssize_t written = ::write(signal_restore.output_fd, signal_restore.bytes, signal_restore.length);
    ::tcsetattr(signal_restore.input_fd, TCSAFLUSH, &signal_restore.modes);
  }
  if (signal_number == SIGINT || signal_number == SIGQUIT) _exit(255);  // a break ends with 255
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void set_handlers(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int number : handled_signals) ::sigaction(number, &action, nullptr);
}

// A timeout of -1 waits without limit. Hang-up and error also count as ready, so that the read
// that follows can report them.
bool wait_readable(int fd, int timeout_ms) {
  pollfd entry{fd, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}

}  // namespace

// The colours are reset before the clear, since many terminals clear with the current background
// colour.
std::string blank_screen_bytes() { return "\x1b[?25l\x1b[0m\x1b[2J\x1b[H"; }

std::string restored_screen_bytes(const std::string& erase) { return erase + "\x1b[0m\x1b[2J\x1b[H\x1b[?25h"; }

bool open_session(TerminalSession& session, int output_fd, const std::string& erase) {
  session.output_fd = output_fd;
  session.erase = erase;
  // The controlling terminal is opened directly, so keys arrive even when standard input is
  // redirected. own_input records that this descriptor, unlike the fallbacks, is the session's to
  // close.
  session.input_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  session.own_input = session.input_fd >= 0;
  if (!session.own_input) session.input_fd = ::isatty(STDIN_FILENO) ? STDIN_FILENO : output_fd;
  if (::tcgetattr(session.input_fd, &session.saved) != 0) return false;

  termios raw = session.saved;
  // Without ICRNL Enter arrives as 0x0D, and without IXON Ctrl+S and Ctrl+Q count as keys.
  raw.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INPCK | ISTRIP | IXON));
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN | ISIG));  // Ctrl+C arrives as a byte
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  const std::string bytes = restored_screen_bytes(erase);
  signal_restore.output_fd = output_fd;
  signal_restore.input_fd = session.input_fd;
  signal_restore.modes = session.saved;
  // The fixed sequences take 17 bytes, so an erase text of up to 111 bytes fits whole.
  signal_restore.length = bytes.size() < sizeof signal_restore.bytes ? bytes.size() : sizeof signal_restore.bytes;
  std::memcpy(signal_restore.bytes, bytes.data(), signal_restore.length);
  // The handlers go in before the mode change, so that none of these signals can end the program
  // with the terminal still raw.
  set_handlers(restore_from_signal);

  if (::tcsetattr(session.input_fd, TCSAFLUSH, &raw) != 0) {
    set_handlers(SIG_DFL);
    signal_restore.input_fd = -1;
    if (session.own_input) ::close(session.input_fd);
    session.own_input = false;
    return false;
  }
  session.raw = true;
  return true;
}

void write_all(const TerminalSession& session, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(session.output_fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

KeyOutcome wait_for_key(const TerminalSession& session) {
  unsigned char buffer[64];
  // Keys typed while the picture was drawn, and during one more tick, are thrown away.
  if (wait_readable(session.input_fd, clock_tick_ms)) {
    [[maybe_unused]] ssize_t dropped = ::read(session.input_fd, buffer, sizeof buffer);
  }
  ::tcflush(session.input_fd, TCIFLUSH);

  bool seen_break = false;
  bool seen_key = false;
  for (;;) {
    // Waits without limit for the first byte, then gathers the rest until 30 ms pass in silence.
    // An arrow key's three bytes thus count as one key, and none are left for the shell.
    if (!wait_readable(session.input_fd, seen_key ? key_tail_ms : -1)) break;
    const ssize_t got = ::read(session.input_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // Input that ends after a key still reports that key; only an end before it is a loss.
    if (got <= 0) return seen_key ? (seen_break ? KeyOutcome::break_key : KeyOutcome::key) : KeyOutcome::lost;
    if (!seen_key) seen_break = buffer[0] == ctrl_c;
    seen_key = true;
  }
  return seen_break ? KeyOutcome::break_key : KeyOutcome::key;
}

void close_session(TerminalSession& session) {
  // Makes a second call, or one after a failed open, do nothing.
  if (!session.raw) return;
  write_all(session, restored_screen_bytes(session.erase));
  ::tcsetattr(session.input_fd, TCSAFLUSH, &session.saved);
  session.raw = false;
  // Only after the modes are back, so a signal during the steps above still restores the terminal.
  set_handlers(SIG_DFL);
  signal_restore.input_fd = -1;
  if (session.own_input) ::close(session.input_fd);
  session.own_input = false;
}

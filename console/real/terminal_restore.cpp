#include "console/real/terminal_restore.h"

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// Only what a signal handler may touch: fixed-size, set before it is armed.
struct RestoreBytes {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios modes{};
  char bytes[256] = {};
  std::size_t length = 0;
};

RestoreBytes restore_bytes;
volatile sig_atomic_t interrupts = 0;
void (*restore_everything)() = nullptr;

constexpr int interrupt_status = 130;  // 128 + SIGINT, as shells report it

void write_restore_bytes() {
  if (!restore_bytes.armed) return;
  restore_bytes.armed = 0;
  std::size_t done = 0;
  while (done < restore_bytes.length) {
    ssize_t n = write(restore_bytes.fd, restore_bytes.bytes + done, restore_bytes.length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(restore_bytes.fd, TCSADRAIN, &restore_bytes.modes);
}

void on_fatal_signal(int signal_number) {
  write_restore_bytes();
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);  // delivered with the default action once we return
}

void on_interrupt(int) {
  if (interrupts == 0) {
    interrupts = 1;
    return;
  }
  write_restore_bytes();
  _exit(interrupt_status);
}

void on_exit_hook() {
  if (restore_everything != nullptr) restore_everything();
}

void on_terminate() {
  if (restore_everything != nullptr) restore_everything();
  write_restore_bytes();
  std::abort();
}

constexpr int fatal_signals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked read wakes up to see an interrupt
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_restore_handlers(void (*full_restore)()) {
  static bool installed = false;
  restore_everything = full_restore;
  if (installed) return;
  installed = true;
  for (int signal_number : fatal_signals) set_handler(signal_number, on_fatal_signal);
  set_handler(SIGINT, on_interrupt);
  std::atexit(on_exit_hook);
  std::set_terminate(on_terminate);
}

void arm_restore(int terminal_fd, const termios& saved_modes, const std::string& reset_bytes) {
  restore_bytes.armed = 0;
  restore_bytes.fd = terminal_fd;
  restore_bytes.modes = saved_modes;
  restore_bytes.length =
      reset_bytes.size() < sizeof restore_bytes.bytes ? reset_bytes.size() : sizeof restore_bytes.bytes;
  std::memcpy(restore_bytes.bytes, reset_bytes.data(), restore_bytes.length);
  restore_bytes.armed = 1;
}

void disarm_restore() { restore_bytes.armed = 0; }

bool interrupt_requested() { return interrupts != 0; }

void ignore_interrupts(bool ignore) {
  set_handler(SIGINT, ignore ? SIG_IGN : on_interrupt);
  set_handler(SIGQUIT, ignore ? SIG_IGN : on_fatal_signal);
}

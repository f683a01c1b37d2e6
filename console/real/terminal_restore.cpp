#include "console/real/terminal_restore.h"

#include "console/real/write_all.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

namespace {

// Only what a signal handler may touch: fixed-size, set before it is armed.
struct RestoreBytes {
  volatile sig_atomic_t armed = 0;
  int fd = -1;         // where the modes are set
  int output_fd = -1;  // where the bytes go
  termios modes{};     // as the terminal was before we started
  char bytes[512] = {};
  std::size_t length = 0;

  volatile sig_atomic_t stop_armed = 0;  // we handle SIGTSTP ourselves
  termios active_modes{};                // put back after a stop
  char resume[128] = {};
  std::size_t resume_length = 0;
};

RestoreBytes restore_bytes;
volatile sig_atomic_t interrupts = 0;
volatile sig_atomic_t ending = 0;  // SIGTERM or SIGHUP waiting for the next wait
volatile sig_atomic_t resumed_flag = 0;
volatile sig_atomic_t child_group = 0;         // process group of the running child
volatile sig_atomic_t child_has_terminal = 0;  // it is the terminal's foreground group
void (*restore_everything)() = nullptr;

// How long a fatal signal waits for the child program it passed itself on to.
constexpr int child_wait_steps = 200;
constexpr long child_wait_step_ns = 10'000'000;

// The terminal's foreground back to our group once the child's is gone, so
// that setting the modes does not stop us.
void take_foreground_back() {
  if (child_has_terminal == 0 || restore_bytes.fd < 0) return;
  sigset_t tty_output, old;
  sigemptyset(&tty_output);
  sigaddset(&tty_output, SIGTTOU);
  sigprocmask(SIG_BLOCK, &tty_output, &old);
  tcsetpgrp(restore_bytes.fd, getpgrp());
  sigprocmask(SIG_SETMASK, &old, nullptr);
  child_has_terminal = 0;
}

void write_restore_bytes() {
  if (!restore_bytes.armed) return;
  restore_bytes.armed = 0;
  restore_bytes.stop_armed = 0;
  take_foreground_back();
  write_all(restore_bytes.output_fd, restore_bytes.bytes, restore_bytes.length);
  tcsetattr(restore_bytes.fd, TCSADRAIN, &restore_bytes.modes);
}

void pass_to_child(int signal_number) {
  pid_t group = child_group;
  if (group <= 0) return;
  kill(-group, signal_number);
  kill(-group, SIGCONT);  // a stopped child would never see it
}

// A little while for the child's process group to end after we passed the
// signal on: what the child started may outlive it, and writes to the
// terminal until it goes. Our own children in it are collected.
void wait_for_child_briefly() {
  pid_t group = child_group;
  if (group <= 0) return;
  for (int step = 0; step < child_wait_steps; ++step) {
    while (waitpid(-group, nullptr, WNOHANG) > 0) {
    }
    if (kill(-group, 0) != 0 && errno == ESRCH) return;
    timespec pause{0, child_wait_step_ns};
    nanosleep(&pause, nullptr);
  }
}

[[noreturn]] void end_now(int signal_number) {
  // Ctrl+\ and the signals ending a program are the child's too; a crash of
  // ours asks it to end.
  bool passes_on = signal_number == SIGQUIT || signal_number == SIGTERM || signal_number == SIGHUP;
  pass_to_child(passes_on ? signal_number : SIGTERM);
  wait_for_child_briefly();
  write_restore_bytes();
  die_by_signal(signal_number);
}

void on_fatal_signal(int signal_number) {
  // A fault returns to the faulting instruction, which then ends us by the
  // default action; every other signal is raised again.
  pass_to_child(signal_number == SIGQUIT ? SIGQUIT : SIGTERM);
  wait_for_child_briefly();
  write_restore_bytes();
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);  // delivered with the default action once we return
}

void on_ending_signal(int signal_number) {
  if (ending != 0) end_now(signal_number);
  ending = signal_number;
  pass_to_child(signal_number);
}

void on_interrupt(int) {
  if (interrupts == 0) {
    interrupts = 1;
    return;
  }
  write_restore_bytes();
  _exit(interrupt_status);
}

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked read wakes up to see an interrupt
  sigaction(signal_number, &action, nullptr);
}

void on_stop(int) {
  int saved_errno = errno;
  bool ours = restore_bytes.stop_armed != 0 && restore_bytes.armed != 0;
  if (ours) {
    write_all(restore_bytes.output_fd, restore_bytes.bytes, restore_bytes.length);
    tcsetattr(restore_bytes.fd, TCSADRAIN, &restore_bytes.modes);
  }
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop, old;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, &old);
  raise(SIGTSTP);  // stopped here until SIGCONT
  sigprocmask(SIG_SETMASK, &old, nullptr);
  set_handler(SIGTSTP, on_stop);
  if (ours && restore_bytes.stop_armed != 0) {
    tcsetattr(restore_bytes.fd, TCSADRAIN, &restore_bytes.active_modes);
    write_all(restore_bytes.output_fd, restore_bytes.resume, restore_bytes.resume_length);
    resumed_flag = 1;
  }
  errno = saved_errno;
}

void on_exit_hook() {
  if (restore_everything != nullptr) restore_everything();
  write_restore_bytes();
}

void on_terminate() {
  if (restore_everything != nullptr) restore_everything();
  write_restore_bytes();
  std::abort();
}

constexpr int fatal_signals[] = {SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int ending_signals[] = {SIGTERM, SIGHUP};

std::size_t copy_bytes(char* target, std::size_t room, const std::string& bytes) {
  std::size_t length = bytes.size() < room ? bytes.size() : room;
  std::memcpy(target, bytes.data(), length);
  return length;
}

}  // namespace

void die_by_signal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

void install_restore_handlers(void (*full_restore)()) {
  static bool installed = false;
  restore_everything = full_restore;
  if (installed) return;
  installed = true;
  for (int signal_number : fatal_signals) set_handler(signal_number, on_fatal_signal);
  for (int signal_number : ending_signals) set_handler(signal_number, on_ending_signal);
  set_handler(SIGINT, on_interrupt);
  std::atexit(on_exit_hook);
  std::set_terminate(on_terminate);
}

void arm_restore(int terminal_fd, const termios& saved_modes, const std::string& reset_bytes, int output_fd) {
  restore_bytes.armed = 0;
  restore_bytes.fd = terminal_fd;
  restore_bytes.output_fd = output_fd >= 0 ? output_fd : terminal_fd;
  restore_bytes.modes = saved_modes;
  restore_bytes.length = copy_bytes(restore_bytes.bytes, sizeof restore_bytes.bytes, reset_bytes);
  restore_bytes.armed = 1;
}

void disarm_restore() {
  restore_bytes.stop_armed = 0;
  restore_bytes.armed = 0;
}

bool interrupt_requested() { return interrupts != 0; }

int ending_signal() { return ending; }

void ignore_interrupts(bool ignore) {
  set_handler(SIGINT, ignore ? SIG_IGN : on_interrupt);
  set_handler(SIGQUIT, ignore ? SIG_IGN : on_fatal_signal);
}

void set_child_group(pid_t group, bool has_terminal) {
  child_has_terminal = group > 0 && has_terminal ? 1 : 0;
  child_group = group > 0 ? group : 0;
  if (group > 0 && ending != 0) pass_to_child(ending);  // it came before the child was known
}

void arm_stop_and_continue(const termios& active_modes, const std::string& resume_bytes) {
  restore_bytes.stop_armed = 0;
  restore_bytes.active_modes = active_modes;
  restore_bytes.resume_length = copy_bytes(restore_bytes.resume, sizeof restore_bytes.resume, resume_bytes);
  restore_bytes.stop_armed = 1;
  set_handler(SIGTSTP, on_stop);
}

bool resumed() {
  if (resumed_flag == 0) return false;
  resumed_flag = 0;
  return true;
}

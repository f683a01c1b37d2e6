// Child programs: the command line goes to the interpreter as "-c" (the
// PC's "/C"), its first word found the way the PC's users typed it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <string>

#include "console/platform.h"
#include "console/program_end.h"
#include "console/real/command_search.h"
#include "console/real/program_exit.h"
#include "console/real/terminal.h"
#include "console/real/terminal_restore.h"

extern char** environ;

namespace {

// The terminal's foreground goes to the child's own process group, as a
// shell with job control does it: the child has the keys, Ctrl+C and Ctrl+Z
// reach it alone, and a signal meant for us can be passed on to all of it.
bool terminal_is_ours(int fd) { return fd >= 0 && tcgetpgrp(fd) == getpgrp(); }

void give_foreground(int fd, pid_t group) {
  sigset_t tty_output, old;
  sigemptyset(&tty_output);
  sigaddset(&tty_output, SIGTTOU);
  sigprocmask(SIG_BLOCK, &tty_output, &old);
  tcsetpgrp(fd, group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Waits for the child to end. When it is stopped (Ctrl+Z), we stop with it so
// that the shell sees its job stopped, and go on together at `fg`.
void wait_for_child(pid_t child, int fd, bool foreground) {
  for (;;) {
    int status = 0;
    pid_t done = waitpid(child, &status, WUNTRACED);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 || !WIFSTOPPED(status)) return;
    if (ending_signal() != 0) continue;  // it has been told to end and woken
    if (foreground) give_foreground(fd, getpgrp());
    raise(SIGSTOP);
    if (foreground) give_foreground(fd, child);
    kill(-child, SIGCONT);
  }
}

int spawn_and_wait(const std::string& interpreter, const std::string& command_line) {
  const int fd = terminal::device_fd();
  const bool foreground = terminal_is_ours(fd);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGPIPE);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child before it runs, so that it never reads as a background job.
  if (foreground) posix_spawn_file_actions_addtcsetpgrp_np(&actions, fd);

  std::string dash_c = "-c";
  char* arguments[] = {const_cast<char*>(interpreter.c_str()), dash_c.data(), const_cast<char*>(command_line.c_str()),
                       nullptr};
  pid_t child = 0;
  int error = interpreter.find('/') != std::string::npos
                  ? posix_spawn(&child, interpreter.c_str(), &actions, &attributes, arguments, environ)
                  : posix_spawnp(&child, interpreter.c_str(), &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return (error == ENOMEM || error == EAGAIN) ? out_of_memory : illegal_function_call;
  set_child_group(child, foreground);
  wait_for_child(child, fd, foreground);
  set_child_group(0, false);
  if (foreground) give_foreground(fd, getpgrp());
  return 0;
}

}  // namespace

namespace platform {

int run_command(const std::string& command) {
  std::string interpreter = interpreter_path(environ);
  std::string command_line = resolve_command(command, program_folders());
  terminal::hand_back();
  ignore_interrupts(true);
  int code = spawn_and_wait(interpreter, command_line);
  ignore_interrupts(false);
  end_if_signalled();
  terminal::take_back();
  return code;
}

}  // namespace platform

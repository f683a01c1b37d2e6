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
#include "console/real/terminal.h"
#include "console/real/terminal_restore.h"

extern char** environ;

namespace {

int spawn_and_wait(const std::string& interpreter, const std::string& command_line) {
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
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::string dash_c = "-c";
  char* arguments[] = {const_cast<char*>(interpreter.c_str()), dash_c.data(), const_cast<char*>(command_line.c_str()),
                       nullptr};
  pid_t child = 0;
  int error = interpreter.find('/') != std::string::npos
                  ? posix_spawn(&child, interpreter.c_str(), nullptr, &attributes, arguments, environ)
                  : posix_spawnp(&child, interpreter.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return (error == ENOMEM || error == EAGAIN) ? out_of_memory : illegal_function_call;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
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
  terminal::take_back();
  return code;
}

}  // namespace platform

// Child programs: the command line goes to the interpreter as "-c" (the
// PC's "/C"), its first word found the way the PC's users typed it, its
// arguments after it as words of their own.
#include <dirent.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"
#include "console/program_end.h"
#include "console/real/program_exit.h"
#include "console/real/terminal.h"
#include "console/real/terminal_restore.h"
#include "host/command_search.h"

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

// Waits for the child to end and gives its wait status (0 when it could not
// be told). When it is stopped (Ctrl+Z), we stop with it so that the shell
// sees its job stopped, and go on together at `fg`.
int wait_for_child(pid_t child, int fd, bool foreground) {
  for (;;) {
    int status = 0;
    pid_t done = waitpid(child, &status, WUNTRACED);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return 0;
    if (!WIFSTOPPED(status)) return status;
    if (ending_signal() != 0) continue;  // it has been told to end and woken
    if (foreground) give_foreground(fd, getpgrp());
    raise(SIGSTOP);
    if (foreground) give_foreground(fd, child);
    kill(-child, SIGCONT);
  }
}

// Whether a process other than a zombie is still in the group: what the
// interpreter started (a pager under "sh -c") outlives the interpreter when
// a signal ends both, and still writes to the terminal until it has gone.
bool group_has_live_members(pid_t group) {
  if (kill(-group, 0) != 0 && errno == ESRCH) return false;
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return true;
  bool live = false;
  while (dirent* entry = readdir(processes)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    const std::string stat_path = std::string("/proc/") + entry->d_name + "/stat";
    FILE* stat = std::fopen(stat_path.c_str(), "r");
    if (stat == nullptr) continue;
    char text[512];
    std::size_t length = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    text[length] = '\0';
    // pid (name) state ppid pgrp ...; the name may hold blanks and parentheses.
    const char* after_name = std::strrchr(text, ')');
    char state = 0;
    int parent = 0, process_group = 0;
    if (after_name == nullptr || std::sscanf(after_name + 1, " %c %d %d", &state, &parent, &process_group) != 3)
      continue;
    if (process_group == group && state != 'Z' && state != 'X') {
      live = true;
      break;
    }
  }
  closedir(processes);
  return live;
}

// Once the child itself has ended, the rest of its process group a bounded
// time: the terminal is ours again only when nothing of the child writes to it.
void wait_for_group(pid_t group) {
  constexpr int steps = 200;
  constexpr long step_ns = 10'000'000;
  for (int step = 0; step < steps; ++step) {
    while (waitpid(-group, nullptr, WNOHANG) > 0) {
    }
    if (!group_has_live_members(group)) return;
    timespec pause{0, step_ns};
    nanosleep(&pause, nullptr);
  }
}

// A child that ended so has had its say on the screen: a failure status, or a
// signal other than the user's Ctrl+C (after which nothing needs reading).
bool ended_in_failure(int status) {
  constexpr int interrupted = 128 + SIGINT;  // what a shell reports for it
  if (WIFEXITED(status)) return WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != interrupted;
  return WIFSIGNALED(status) && WTERMSIG(status) != SIGINT;
}

constexpr std::string_view key_prompt = "\r\nPress any KEY to continue";
constexpr int rest_of_key_ms = 50;  // the other bytes of a key that sends several

// Leaves what the child wrote on the screen until a key, so that its message
// can be read before our screen comes back. The key is used up, every byte of
// it; an ending signal ends the wait.
void hold_until_key(int fd) {
  termios saved{};
  if (!terminal_is_ours(fd) || tcgetattr(fd, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcflush(fd, TCIFLUSH);
  tcsetattr(fd, TCSANOW, &raw);
  // A few bytes to a terminal go in one write; without them the key still ends the wait.
  if (write(fd, key_prompt.data(), key_prompt.size()) < 0) {
  }
  pollfd input{fd, POLLIN, 0};
  int timeout = -1;
  while (ending_signal() == 0 && !interrupt_requested()) {
    int ready = poll(&input, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char bytes[64];
    if (read(fd, bytes, sizeof bytes) <= 0) break;
    timeout = rest_of_key_ms;
  }
  tcsetattr(fd, TCSANOW, &saved);
}

// error: 0 when the interpreter ran, else the code to stop with; status:
// the child's wait status.
struct SpawnResult {
  int error = 0;
  int status = 0;
};

SpawnResult spawn_and_wait(const std::string& interpreter, const std::string& command_line,
                           const std::vector<std::string>& words) {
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

  // interpreter -c LINE NAME WORD...: the words are $1, $2... of the line,
  // and NAME ($0) is what the interpreter calls itself in its messages.
  static const std::string dash_c = "-c";
  std::vector<char*> arguments{const_cast<char*>(interpreter.c_str()), const_cast<char*>(dash_c.c_str()),
                               const_cast<char*>(command_line.c_str())};
  if (!words.empty()) arguments.push_back(const_cast<char*>(interpreter.c_str()));
  for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  pid_t child = 0;
  int error = interpreter.find('/') != std::string::npos
                  ? posix_spawn(&child, interpreter.c_str(), &actions, &attributes, arguments.data(), environ)
                  : posix_spawnp(&child, interpreter.c_str(), &actions, &attributes, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return {(error == ENOMEM || error == EAGAIN) ? out_of_memory : illegal_function_call, 0};
  set_child_group(child, foreground);
  int status = wait_for_child(child, fd, foreground);
  wait_for_group(child);
  set_child_group(0, false);
  if (foreground) give_foreground(fd, getpgrp());
  return {0, status};
}

}  // namespace

namespace platform {

int run_command(const ChildCommand& command) {
  std::string interpreter = interpreter_path(environ);
  std::string command_line = resolve_command(command.line, program_folders());
  terminal::hand_back();
  ignore_interrupts(true);
  SpawnResult result = spawn_and_wait(interpreter, command_line, command.arguments);
  ignore_interrupts(false);
  end_if_signalled();
  if (result.error == 0 && (command.keep_screen || (command.failure_message_stays && ended_in_failure(result.status))))
    hold_until_key(terminal::device_fd());
  end_if_signalled();
  terminal::take_back();
  return result.error;
}

}  // namespace platform

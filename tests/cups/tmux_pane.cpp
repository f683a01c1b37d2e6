/*
 * Drives a program inside a detached tmux session by running the tmux client once for each action.
 * The pane's socket name ties these separate runs to one server, so start_pane has to succeed
 * before keys are sent or the screen is read. The program's exit status takes another path: a
 * shell wrapped around it writes a file in the pane's folder, which wait_for_exit polls. That wait
 * must come before stop_pane, which removes the folder.
 */
#include "tests/cups/tmux_pane.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/cups/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

CommandResult tmux(const TmuxPane& pane, std::vector<std::string> args) {
  args.insert(args.begin(), {"tmux", "-L", pane.socket_name});
  return run_command(args);
}

}  // namespace

bool start_pane(TmuxPane& pane, const std::vector<std::pair<std::string, std::string>>& environment,
                const std::vector<std::string>& command, std::string& error) {
  static int panes_made = 0;
  // The process id keeps parallel test runs apart and the counter keeps panes within one run
  // apart: the second pane of process 4321 gets skyvane-cups-4321-2.
  pane.socket_name = "skyvane-cups-" + std::to_string(getpid()) + "-" + std::to_string(++panes_made);
  pane.folder = make_temporary_folder("skyvane-tmux");
  const std::string config = pane.folder + "/tmux.conf";
  // Read when the server starts, so it holds before the program can end.
  write_whole_file(config, "set -g remain-on-exit on\nset -g status off\n");
  std::vector<std::string> args = {"tmux", "-L", pane.socket_name, "-f", config, "new-session", "-d", "-x", "80",
                                   "-y",   "25"};
  args.push_back("-e");
  args.push_back("STATUS_FILE=" + pane.folder + "/status");
  for (const auto& [name, value] : environment) {
    args.push_back("-e");
    args.push_back(name + "=" + value);
  }
  // tmux at times marks the pane dead without ever giving its status: the
  // status goes to a file of our own instead.
  args.insert(args.end(),
              {"sh", "-c", "\"$@\"; echo $? >\"$STATUS_FILE.part\"; mv \"$STATUS_FILE.part\" \"$STATUS_FILE\"", "sh"});
  // The last "sh" above fills $0, so "$@" is exactly these words and needs no further quoting.
  args.insert(args.end(), command.begin(), command.end());
  const CommandResult result = run_command(args);
  if (result.status != 0) {
    error = "tmux new-session failed: " + result.output;
    remove_folder(pane.folder);
    return false;
  }
  pane.started = true;
  return true;
}

void stop_pane(TmuxPane& pane) {
  if (pane.started) tmux(pane, {"kill-server"});
  pane.started = false;
  remove_folder(pane.folder);
  pane.folder.clear();
}

bool type_text(const TmuxPane& pane, const std::string& text) {
  // With -l, "Enter" is typed as five letters; press_key sends it as the key.
  return tmux(pane, {"send-keys", "-l", text}).status == 0;
}

bool press_key(const TmuxPane& pane, const std::string& key) { return tmux(pane, {"send-keys", key}).status == 0; }

std::string capture_pane(const TmuxPane& pane) { return tmux(pane, {"capture-pane", "-p"}).output; }

bool wait_for_text(const TmuxPane& pane, const std::string& text, double timeout_seconds, std::string* last_screen) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeout_seconds);
  std::string screen;
  do {
    screen = capture_pane(pane);
    // Rows are parted by newlines, so text that wraps at column 80 is not found.
    if (screen.find(text) != std::string::npos) {
      if (last_screen != nullptr) *last_screen = screen;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < deadline);
  if (last_screen != nullptr) *last_screen = screen;
  return false;
}

std::optional<int> wait_for_exit(const TmuxPane& pane, double timeout_seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeout_seconds);
  do {
    const std::string status = read_whole_file(pane.folder + "/status");
    // The shell renames the finished file into place, so a status is never seen half written. stoi
    // stops at the newline: "3\n" gives 3.
    if (!status.empty() && status[0] >= '0' && status[0] <= '9') return std::stoi(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A program in a real terminal: an 80 x 25 tmux pane on a socket of its own,
// keys sent as tmux names them, the pane read back with its colours.

struct ShownCell {
  std::string glyph = " ";  // UTF-8
  int foreground = -1;      // 256-colour palette index; -1 the default
  int background = -1;
  bool bold = false;
  bool blink = false;
};

// Rows of the pane, row 1 first, each as wide as the pane.
struct ShownScreen {
  std::vector<std::vector<ShownCell>> rows;
};

// The capture (-p -e -N) read as one stream of text and SGR sequences.
ShownScreen parse_capture(const std::string& capture, int width = 80);
std::string shown_row(const ShownScreen& screen, int row);  // 1-based, UTF-8

struct TmuxPane {
  std::string socket;
  std::string folder;  // a fresh folder for the files of one run
};

// Runs the shell script text in a new pane of the given size; the script
// runs in pane.folder.
TmuxPane start_pane(const std::string& script, int width = 80, int height = 25);
void stop_pane(TmuxPane& pane);

// An interactive shell with job control (Ctrl+Z, fg) in a new pane, working
// in pane.folder; it prompts with shell_prompt.
inline constexpr char shell_prompt[] = "shell> ";
TmuxPane start_shell_pane(int width = 80, int height = 25);
// Types one command line into the pane's shell and ends it with Enter.
void type_command(const TmuxPane& pane, const std::string& command);

std::string capture_pane(const TmuxPane& pane);
std::string pane_text(const TmuxPane& pane);  // without colours
std::string pane_format(const TmuxPane& pane, const std::string& format);
void send_keys(const TmuxPane& pane, const std::vector<std::string>& keys);
void send_text(const TmuxPane& pane, const std::string& text);
void resize_pane(const TmuxPane& pane, int width, int height);

std::string read_file_text(const std::string& path);
bool file_exists(const std::string& path);

// The process the pane's shell started (its only child), 0 when none.
int pane_child_pid(const TmuxPane& pane);

// Polls until the condition holds or the time is up; true when it held.
template <typename Condition>
bool eventually(Condition condition, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

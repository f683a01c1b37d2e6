#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A program in a real terminal: a tmux pane on a tmux server and socket of
// its own, keys sent as tmux names them, the pane read back as text or with
// its colours. Every terminal test drives its programs through this.

struct TmuxPane {
  std::string socket;  // tmux -L name, unique to this pane
  std::string folder;  // a fresh folder for the files of one run
  std::string error;   // why the pane did not start; "" once it runs
};

struct PaneSetup {
  int width = 80;
  int height = 25;
  std::vector<std::string> environment = {};  // NAME=value entries for the pane
};

// Runs the shell script text in a new pane; the script runs in pane.folder
// and the pane stays, showing the last screen, after the script has ended.
TmuxPane start_pane(const std::string& script, const PaneSetup& setup = {});
// Ends the pane's tmux server and removes its folder; safe to call twice.
void stop_pane(TmuxPane& pane);

// An interactive shell with job control (Ctrl+Z, fg) in a new pane, working
// in pane.folder; it prompts with shell_prompt.
inline constexpr char shell_prompt[] = "shell> ";
TmuxPane start_shell_pane(int width = 80, int height = 25);
// Types one command line into the pane's shell and ends it with Enter.
void type_command(const TmuxPane& pane, const std::string& command);

// The text in single quotes for a script: every character as it stands.
std::string shell_quoted(const std::string& text);

// Named keys ("Enter", "C-c", "x") and text typed as it stands.
void send_keys(const TmuxPane& pane, const std::vector<std::string>& keys);
void send_text(const TmuxPane& pane, const std::string& text);
// Bytes as they stand, in one piece, as a terminal sends a key or a paste.
void send_bytes(const TmuxPane& pane, const std::string& bytes);
void resize_pane(const TmuxPane& pane, int width, int height);

// The pane's rows, one line each, trailing blanks kept: with its colours as
// SGR sequences (for parse_capture) or as plain text.
std::string capture_pane(const TmuxPane& pane);
std::string pane_text(const TmuxPane& pane);
// A tmux format such as "#{cursor_x}" read for the pane.
std::string pane_format(const TmuxPane& pane, const std::string& format);
// The process the pane's shell started (its only child), 0 when none.
int pane_child_pid(const TmuxPane& pane);

// Polls until the text shows in the pane; false on timeout. last_screen gets
// the last capture either way.
bool wait_for_text(const TmuxPane& pane, const std::string& text, double seconds = 30,
                   std::string* last_screen = nullptr);
// Polls until the pane's script has ended and gives its exit status.
std::optional<int> wait_for_exit(const TmuxPane& pane, double seconds = 30);

// One cell of a pane as the terminal shows it.
struct ShownCell {
  std::string glyph = " ";  // UTF-8
  int foreground = -1;      // 256-colour palette index; -1 the default
  int background = -1;
  bool bold = false;
  bool blink = false;
  // False for a cell past the last one the capture gives on its row: tmux
  // leaves out cells erased to the line's end (with a background colour
  // where the terminal erases in the current colours), so only its blank
  // is known.
  bool reported = true;
};

// Rows of the pane, row 1 first, each as wide as the pane.
struct ShownScreen {
  std::vector<std::vector<ShownCell>> rows;
};

// The capture read as one stream of text and SGR sequences.
ShownScreen parse_capture(const std::string& capture, int width = 80);
std::string shown_row(const ShownScreen& screen, int row);  // 1-based, UTF-8

// A plain-text capture as rows of cells, every character one cell (what the
// programs draw is all single-width).
std::vector<std::vector<std::string>> screen_cells(const std::string& capture);

// A run of plain text in a row of cells: printable ASCII, the words of one
// text kept together across their single blanks. Columns are 0-based.
struct TextRun {
  std::string text;
  int first = 0;  // the columns of its first and last cells
  int last = 0;
};
std::vector<TextRun> text_runs(const std::vector<std::string>& row);

std::string read_file_text(const std::string& path);
bool file_exists(const std::string& path);

// Polls until the condition holds or the time is up; true when it held.
template <typename Condition>
bool eventually(Condition condition, double seconds = 30) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

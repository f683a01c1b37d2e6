/*
 * Drives programs inside a private tmux server by running tmux commands through the shell, and
 * turns a captured pane back into coloured cells. Both start functions give their pane a socket
 * name and a temporary folder; later calls take that TmuxPane to reach the same server, until
 * stop_pane ends it and removes the folder. Error output of tmux is discarded, so a failed command
 * looks like one that printed nothing. Parsing works on the captured text alone and needs no
 * running pane.
 */
#include "tests/real/tmux_screen.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// One shell word in single quotes. A quote inside closes the word, adds an escaped quote and opens
// it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// The socket name selects the server, and the empty configuration keeps the user's own tmux
// settings out. The arguments are shell text, so callers must quote whatever may hold spaces or
// special characters.
std::string tmux(const TmuxPane& pane, const std::string& arguments) {
  return run("tmux -L " + pane.socket + " -f /dev/null " + arguments + " 2>/dev/null");
}

// The high bits of the first byte give the length: 0xE2 >> 4 is 14, so three bytes. A byte that
// starts no character counts as one, so the parser still moves on.
std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 6) return 2;
  if ((lead >> 4) == 14) return 3;
  if ((lead >> 3) == 30) return 4;
  return 1;
}

// Codes act from left to right on a pen that keeps its earlier state: 0;1;31 resets, sets bold,
// then foreground 1. Codes not listed change nothing.
void apply_sgr(const std::vector<int>& codes, ShownCell& pen) {
  if (codes.empty()) {
    pen = ShownCell{};
    return;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    int code = codes[i];
    if (code == 0) {
      pen = ShownCell{};
    } else if (code == 1) {
      pen.bold = true;
    } else if (code == 22) {
      pen.bold = false;
    } else if (code == 5) {
      pen.blink = true;
    } else if (code == 25) {
      pen.blink = false;
    } else if (code >= 30 && code <= 37) {
      pen.foreground = code - 30;
    } else if (code >= 90 && code <= 97) {
      // The bright colours follow the eight plain ones in the palette: 91 gives 9.
      pen.foreground = code - 90 + 8;
    } else if (code == 39) {
      pen.foreground = -1;
    } else if (code >= 40 && code <= 47) {
      pen.background = code - 40;
    } else if (code >= 100 && code <= 107) {
      pen.background = code - 100 + 8;
    } else if (code == 49) {
      pen.background = -1;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? pen.foreground : pen.background) = codes[i + 2];
      // Skips the two values just used. In 38;5;208 the 5 would otherwise be read again as blink.
      i += 2;
    }
  }
}

}  // namespace

ShownScreen parse_capture(const std::string& capture, int width) {
  ShownScreen screen;
  // The pen lives outside the loop, so a colour set on one row still holds on the next until a
  // code changes it.
  ShownCell pen;
  std::vector<ShownCell> row;
  for (std::size_t i = 0; i < capture.size();) {
    unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\033' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= '@' && capture[end] <= '~')) ++end;
      if (end < capture.size() && capture[end] == 'm') {
        std::vector<int> codes;
        std::stringstream parameters(capture.substr(i + 2, end - i - 2));
        std::string part;
        while (std::getline(parameters, part, ';')) codes.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
        apply_sgr(codes, pen);
      }
      // Sequences other than SGR are dropped here. An unfinished one leaves end at the capture's
      // size, which ends the loop.
      i = end + 1;
      continue;
    }
    if (c == '\n') {
      // Short rows are filled with default blanks, not with the pen's colours, and longer ones are
      // cut to the width.
      row.resize(static_cast<std::size_t>(width));
      screen.rows.push_back(row);
      row.clear();
      ++i;
      continue;
    }
    std::size_t length = utf8_length(c);
    ShownCell cell = pen;
    cell.glyph = capture.substr(i, length);
    row.push_back(cell);
    i += length;
  }
  // A last line without a newline still counts as a row.
  if (!row.empty()) {
    row.resize(static_cast<std::size_t>(width));
    screen.rows.push_back(row);
  }
  return screen;
}

std::string shown_row(const ShownScreen& screen, int row) {
  if (row < 1 || row > static_cast<int>(screen.rows.size())) return {};
  std::string text;
  for (const ShownCell& cell : screen.rows[static_cast<std::size_t>(row - 1)]) text += cell.glyph;
  return text;
}

TmuxPane start_pane(const std::string& script, int width, int height) {
  static int runs = 0;
  TmuxPane pane;
  // The process id separates test processes running at once, the counter the panes within one.
  pane.socket = "skyvane-real-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
  char folder[] = "/tmp/skyvane-real-XXXXXX";
  if (mkdtemp(folder) != nullptr) pane.folder = folder;
  // The stream closes at the end of this statement, so the script is complete before tmux runs it.
  // The sleep keeps the pane open after the script ends, so its last screen can still be read.
  std::ofstream(pane.folder + "/script.sh") << "cd " << quoted(pane.folder) << "\n" << script << "\nsleep 600\n";
  tmux(pane, "new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " -e LANG=C.UTF-8 " +
                 quoted("sh " + pane.folder + "/script.sh"));
  tmux(pane, "set-option -g status off");
  return pane;
}

TmuxPane start_shell_pane(int width, int height) {
  static int runs = 0;
  TmuxPane pane;
  pane.socket = "skyvane-shell-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
  char folder[] = "/tmp/skyvane-shell-XXXXXX";
  if (mkdtemp(folder) != nullptr) pane.folder = folder;
  // The shell reads its start-up file from ENV. Debian's sh keeps no
  // terminal modes of its own across a stopped job, so the modes it runs
  // with are what the program left.
  std::ofstream(pane.folder + "/shell-start") << "PS1=" << quoted(shell_prompt) << "\n";
  tmux(pane, "new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " -c " +
                 quoted(pane.folder) + " -e LANG=C.UTF-8 -e " + quoted("ENV=" + pane.folder + "/shell-start") +
                 " 'sh -i'");
  tmux(pane, "set-option -g status off");
  return pane;
}

void type_command(const TmuxPane& pane, const std::string& command) {
  send_text(pane, command);
  send_keys(pane, {"Enter"});
}

void stop_pane(TmuxPane& pane) {
  // The server goes first, so its programs are told to end before their folder is removed.
  tmux(pane, "kill-server");
  if (!pane.folder.empty()) run("rm -rf " + quoted(pane.folder));
}

std::string capture_pane(const TmuxPane& pane) { return tmux(pane, "capture-pane -p -e -N"); }
std::string pane_text(const TmuxPane& pane) { return tmux(pane, "capture-pane -p -N"); }

std::string pane_format(const TmuxPane& pane, const std::string& format) {
  // Without its newline the value can be put straight into a path, as pane_child_pid does.
  std::string text = tmux(pane, "display-message -p " + quoted(format));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void send_keys(const TmuxPane& pane, const std::vector<std::string>& keys) {
  std::string arguments = "send-keys";
  for (const std::string& key : keys) arguments += " " + quoted(key);
  tmux(pane, arguments);
}

// The literal flag types a word such as Enter as letters, where send_keys would press the key.
void send_text(const TmuxPane& pane, const std::string& text) { tmux(pane, "send-keys -l " + quoted(text)); }

void resize_pane(const TmuxPane& pane, int width, int height) {
  tmux(pane, "resize-window -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::string read_file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool file_exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

int pane_child_pid(const TmuxPane& pane) {
  std::string shell = pane_format(pane, "#{pane_pid}");
  std::string children = read_file_text("/proc/" + shell + "/task/" + shell + "/children");
  // Reads the first number of the list; an empty list or a missing file gives 0.
  return std::atoi(children.c_str());
}

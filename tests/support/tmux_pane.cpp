/*
 * Drives tmux by building shell command lines, running them and reading what they print. A start
 * function makes a folder and a socket name, writes the files the session needs and then starts
 * the server; the send, capture and wait functions address that server through the same TmuxPane
 * until stop_pane ends it. A start that fails leaves its reason in pane.error. The parsing
 * functions further down work on captured text alone and need no running pane.
 */
#include "tests/support/tmux_pane.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// The script's exit status lands here, away from the files the scripts
// write themselves: tmux at times marks a pane dead without ever giving it.
constexpr char status_file[] = "pane-exit-status";

// Gives the command's whole standard output. A pipe that can't be opened looks like a command that
// printed nothing, and the exit status is dropped, so callers have to judge by the text.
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

// Error messages are discarded here, so a failed request usually reads as an empty answer. The
// pollers count on that and simply ask again.
std::string tmux(const TmuxPane& pane, const std::string& arguments) {
  return run("tmux -L " + pane.socket + " -f " + shell_quoted(pane.folder + "/tmux.conf") + " " + arguments +
             " 2>/dev/null");
}

// A new socket name and folder; the server reads the folder's configuration
// when it starts, before the program can show anything.
TmuxPane new_pane(const std::string& kind) {
  // The process id keeps test programs running side by side apart, the counter the panes within
  // one program.
  static int panes_made = 0;
  TmuxPane pane;
  pane.socket = "skyvane-" + kind + "-" + std::to_string(getpid()) + "-" + std::to_string(++panes_made);
  std::string folder = "/tmp/skyvane-" + kind + "-XXXXXX";
  // mkdtemp overwrites the six X's in place, hence the writable string. On failure pane.folder
  // stays empty, which makes stop_pane do nothing.
  if (mkdtemp(folder.data()) == nullptr) {
    pane.error = "no temporary folder";
    return pane;
  }
  pane.folder = folder;
  // A status line would take a row of the terminal away from the program under test.
  std::ofstream(pane.folder + "/tmux.conf") << "set -g status off\n";
  return pane;
}

// Starts the server with one session running the shell command line.
void start_session(TmuxPane& pane, int width, int height, const std::vector<std::string>& environment,
                   const std::string& command) {
  std::string arguments = "new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " -c " +
                          shell_quoted(pane.folder) + " -e LANG=C.UTF-8";
  for (const std::string& entry : environment) arguments += " -e " + shell_quoted(entry);
  arguments += " " + shell_quoted(command);
  // Bypasses tmux() because the error text is wanted here. The word "started" is printed just when
  // tmux exits with 0.
  const std::string line = "tmux -L " + pane.socket + " -f " + shell_quoted(pane.folder + "/tmux.conf") + " " +
                           arguments + " 2>&1 && echo started";
  const std::string answer = run(line);
  // Looks at the last 8 characters, the length of "started\n", so warnings printed before it do no
  // harm. The size test comes first because size() - 8 would wrap round on a shorter answer.
  if (answer.size() < 8 || answer.compare(answer.size() - 8, 8, "started\n") != 0) {
    pane.error = "tmux new-session failed: " + answer;
  }
}

// Reads the length from the lead byte's top bits: 0xE2 >> 4 is 14, so 3 bytes. A stray
// continuation byte counts as 1, which keeps the scanning loops moving.
std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 6) return 2;
  if ((lead >> 4) == 14) return 3;
  if ((lead >> 3) == 30) return 4;
  return 1;
}

// Changes the pen in place, so attributes a sequence doesn't mention stay as they were. A sequence
// without codes is a full reset, like code 0.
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
      // Steps over the 5 and the colour index. In 38;5;208 the foreground becomes 208, and without
      // the skip the 5 would be read again as blink.
      i += 2;
    }
  }
}

}  // namespace

std::string shell_quoted(const std::string& text) {
  // A single quote can't be escaped inside single quotes, so each one closes the string, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

TmuxPane start_pane(const std::string& script, const PaneSetup& setup) {
  TmuxPane pane = new_pane("pane");
  if (!pane.error.empty()) return pane;
  // The status file is written whole (renamed into place) so that a reader
  // never sees half of it; the sleep keeps the last screen in the pane.
  const std::string status = shell_quoted(pane.folder + "/" + status_file);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // session reads it. The script has to run off its end: an exit of its own would skip the lines
  // that record the status.
  std::ofstream(pane.folder + "/script.sh")
      << "cd " << shell_quoted(pane.folder) << "\n"
      << script << "\necho $? > " << status << ".part; mv " << status << ".part " << status << "\nsleep 600\n";
  start_session(pane, setup.width, setup.height, setup.environment, "sh " + shell_quoted(pane.folder + "/script.sh"));
  return pane;
}

TmuxPane start_shell_pane(int width, int height) {
  TmuxPane pane = new_pane("shell");
  if (!pane.error.empty()) return pane;
  // The shell reads its start-up file from ENV. Debian's sh keeps no
  // terminal modes of its own across a stopped job, so the modes it runs
  // with are what the program left.
  std::ofstream(pane.folder + "/shell-start") << "PS1=" << shell_quoted(shell_prompt) << "\n";
  // No status file is written for this kind of pane, so wait_for_exit would run to its timeout.
  start_session(pane, width, height, {"ENV=" + pane.folder + "/shell-start"}, "sh -i");
  return pane;
}

namespace {

// The processes whose session is the given one, from their /proc stat lines
// ("pid (name) state ppid pgrp session ...").
std::vector<pid_t> session_members(pid_t session) {
  std::vector<pid_t> members;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    // Entries of /proc with a name made of digits alone are processes; the rest are skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat_file(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and this read; it is then left out.
    if (!std::getline(stat_file, line)) continue;
    // The name may itself hold blanks and brackets, so the fields are counted from after the last
    // closing bracket.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    char state = 0;
    long parent = 0, group = 0, member_session = 0;
    // Zombies have already ended and merely await their parent; counting them would keep stop_pane
    // waiting for nothing.
    if (fields >> state >> parent >> group >> member_session && member_session == session && state != 'Z')
      members.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return members;
}

}  // namespace

// The hangup of the pane's terminal ends what runs in it. What is left after a
// while is killed: a sanitizer build checking for leaks as it ends can be
// caught by the hangup's SIGCONT between its stopping and its tracer, and both
// would spin for ever, orphans taking a core each.
void stop_pane(TmuxPane& pane) {
  if (pane.folder.empty()) return;
  // Asked before kill-server, since afterwards no server is left to answer. The pane's first
  // process leads its own session, so its pid is also the session id. An empty answer becomes 0.
  const pid_t session = static_cast<pid_t>(std::atol(pane_format(pane, "#{pane_pid}").c_str()));
  tmux(pane, "kill-server");
  // Keeps a failed query from matching session 0, to which kernel threads belong, or the session
  // of process 1.
  if (session > 1) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::vector<pid_t> left = session_members(session);
    while (!left.empty() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      left = session_members(session);
    }
    for (pid_t member : left) kill(member, SIGKILL);
  }
  // Comes after the processes are gone, so that they don't write into the folder while it is
  // removed. Clearing the name turns a second call into a no-op.
  run("rm -rf " + shell_quoted(pane.folder));
  pane.folder.clear();
}

void type_command(const TmuxPane& pane, const std::string& command) {
  // Enter goes separately as a key name; sent as literal text it would be typed as five letters.
  send_text(pane, command);
  send_keys(pane, {"Enter"});
}

void send_keys(const TmuxPane& pane, const std::vector<std::string>& keys) {
  std::string arguments = "send-keys";
  for (const std::string& key : keys) arguments += " " + shell_quoted(key);
  tmux(pane, arguments);
}

void send_text(const TmuxPane& pane, const std::string& text) { tmux(pane, "send-keys -l " + shell_quoted(text)); }

void send_bytes(const TmuxPane& pane, const std::string& bytes) {
  std::string arguments = "send-keys -H";
  // The unsigned type matters: a byte such as 0xC3 held in a signed char would be widened to a
  // negative int and printed as ffffffc3, cut to fit the buffer.
  for (unsigned char byte : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    arguments += std::string(" ") + hex;
  }
  tmux(pane, arguments);
}

void resize_pane(const TmuxPane& pane, int width, int height) {
  tmux(pane, "resize-window -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::string capture_pane(const TmuxPane& pane) { return tmux(pane, "capture-pane -p -e -N"); }
std::string pane_text(const TmuxPane& pane) { return tmux(pane, "capture-pane -p -N"); }

std::string pane_format(const TmuxPane& pane, const std::string& format) {
  std::string text = tmux(pane, "display-message -p " + shell_quoted(format));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

int pane_child_pid(const TmuxPane& pane) {
  std::string shell = pane_format(pane, "#{pane_pid}");
  // The kernel lists the child pids separated by blanks and atoi takes the first. An unreadable or
  // empty list gives 0.
  std::string children = read_file_text("/proc/" + shell + "/task/" + shell + "/children");
  return std::atoi(children.c_str());
}

bool wait_for_text(const TmuxPane& pane, const std::string& text, double seconds, std::string* last_screen) {
  std::string screen;
  const bool shown = eventually(
      [&] {
        // Each poll replaces the capture, so the caller gets the very screen on which the search
        // succeeded or last failed. Rows are separated by newlines, so a text wrapped over two
        // rows isn't found.
        screen = pane_text(pane);
        return screen.find(text) != std::string::npos;
      },
      seconds);
  if (last_screen != nullptr) *last_screen = screen;
  return shown;
}

std::optional<int> wait_for_exit(const TmuxPane& pane, double seconds) {
  std::optional<int> status;
  eventually(
      [&] {
        const std::string text = read_file_text(pane.folder + "/" + status_file);
        // Until the file exists the text is empty and polling goes on; a timeout leaves the result
        // without a value.
        if (!text.empty() && text[0] >= '0' && text[0] <= '9') status = std::atoi(text.c_str());
        return status.has_value();
      },
      seconds);
  return status;
}

ShownScreen parse_capture(const std::string& capture, int width) {
  ShownCell unreported;
  unreported.reported = false;
  ShownScreen screen;
  // The pen lives outside the loop and isn't reset at a newline, so colours set on one row carry
  // over to the next.
  ShownCell pen;
  std::vector<ShownCell> row;
  for (std::size_t i = 0; i < capture.size();) {
    unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\033' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= '@' && capture[end] <= '~')) ++end;
      // Sequences with another final letter are stepped over without effect. An unfinished one
      // runs to the end of the capture and ends the loop.
      if (end < capture.size() && capture[end] == 'm') {
        std::vector<int> codes;
        std::stringstream parameters(capture.substr(i + 2, end - i - 2));
        std::string part;
        while (std::getline(parameters, part, ';')) codes.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
        apply_sgr(codes, pen);
      }
      i = end + 1;
      continue;
    }
    if (c == '\n') {
      // Fills a short row with blanks marked as unreported, and cuts a row longer than the width.
      row.resize(static_cast<std::size_t>(width), unreported);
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
  if (!row.empty()) {
    row.resize(static_cast<std::size_t>(width), unreported);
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

std::vector<std::vector<std::string>> screen_cells(const std::string& capture) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t start = 0; start < capture.size();) {
    std::size_t end = capture.find('\n', start);
    if (end == std::string::npos) end = capture.size();
    std::vector<std::string> cells;
    for (std::size_t at = start; at < end;) {
      // Capped at the line's end so that a broken multi-byte character can't swallow the newline
      // and join two rows.
      const std::size_t length = std::min(utf8_length(static_cast<unsigned char>(capture[at])), end - at);
      cells.push_back(capture.substr(at, length));
      at += length;
    }
    rows.push_back(cells);
    start = end + 1;
  }
  return rows;
}

std::vector<TextRun> text_runs(const std::vector<std::string>& row) {
  // Multi-byte glyphs such as line-drawing characters aren't text and therefore end a run, as a
  // blank at the row's end does.
  const auto is_text = [&](std::size_t column) { return row[column].size() == 1 && row[column] != " "; };
  std::vector<TextRun> runs;
  for (std::size_t column = 0; column < row.size();) {
    if (!is_text(column)) {
      ++column;
      continue;
    }
    std::size_t end = column;
    std::string text;
    // A blank joins the run if text follows it directly; two in a row end it. The cells of "a b
    // c" give "a b" in columns 0 to 2 and "c" in column 5.
    while (end < row.size() && (is_text(end) || (row[end] == " " && end + 1 < row.size() && is_text(end + 1)))) {
      text += row[end];
      ++end;
    }
    runs.push_back({text, static_cast<int>(column), static_cast<int>(end) - 1});
    column = end;
  }
  return runs;
}

// A missing file reads as an empty one, which wait_for_exit and pane_child_pid rely on.
std::string read_file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool file_exists(const std::string& path) {
  struct stat info {};
  // True for a folder as well, since stat succeeds on whatever the path names.
  return stat(path.c_str(), &info) == 0;
}

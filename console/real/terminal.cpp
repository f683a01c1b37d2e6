// The terminal on the terminal library (wide-character curses): our cell grid
// is copied into the library's screen cell by cell where it changed, and the
// library sends only what differs on the terminal.
#include "console/real/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "console/console.h"
#include "console/platform.h"
#include "console/real/colors.h"
#include "console/real/cp437.h"
#include "console/real/key_map.h"
#include "console/real/program_exit.h"
#include "console/real/terminal_restore.h"
#include "console/real/terminfo_text.h"
#include "console/real/tmux_terminfo.h"
#include "console/real/tones.h"
#include "console/real/write_all.h"

namespace terminal {
namespace {

struct TerminalState {
  bool started = false;
  bool given_back = false;
  bool handed_back = false;  // a child program has the terminal
  SCREEN* library_screen = nullptr;
  FILE* input = nullptr;
  FILE* output = nullptr;
  int input_fd = -1;
  int output_fd = -1;
  termios saved_modes{};  // as the terminal was before we started
  ColorMode mode = ColorMode::monochrome;
  // Pairs given to the library so far: each is made when a cell first needs
  // it, since the library files every pair it is given in a search tree.
  std::array<bool, 256> pair_made{};
  KeyMap keys;
  InputCharset charset;  // how typed bytes spell characters

  Screen wanted;          // the console's screen at the last present
  int wanted_row = 1;     // 1..25
  int wanted_column = 1;  // 1..81
  bool wanted_monochrome = false;
  bool have_wanted = false;

  Screen shown;  // what the library's screen holds
  bool shown_monochrome = false;
  bool shown_valid = false;
  bool too_small = false;        // the enlarge request is showing
  int shown_rows = screen_rows;  // 24 in a window of 24 rows
};

TerminalState state;

constexpr int no_terminal_status = 1;
// Readable input that the library keeps answering with nothing: the
// terminal has gone away.
constexpr int most_empty_reads = 1000;

constexpr int control_c = 3;

const char enlarge_request[] = "Please make this window at least 80 x 25.";

// Nothing is ever printed on row 25, only cleared: a window of 24 rows
// shows all there is to read.
constexpr int fewest_rows = screen_rows - 1;

// The screen's rows a window of this height shows; 0 when it is too small.
int rows_shown_in(int height, int width) {
  if (height < fewest_rows || width < screen_columns) return 0;
  return height < screen_rows ? height : screen_rows;
}

// The screen as plain lines for an output that is not the terminal: trailing
// blanks and empty rows at the bottom left out.
void write_screen_text(int fd, const Screen& screen) {
  std::string text;
  int last_row = 0;
  for (int row = 1; row <= screen_rows; ++row)
    for (int column = 1; column <= screen_columns; ++column) {
      unsigned char c = cell_at(screen, row, column).character;
      if (c != ' ' && c != 0 && c != 255) last_row = row;
    }
  for (int row = 1; row <= last_row; ++row) {
    std::string line;
    for (int column = 1; column <= screen_columns; ++column)
      append_utf8(line, cp437_to_unicode(cell_at(screen, row, column).character));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line;
    text += '\n';
  }
  write_all(fd, text);
}

[[noreturn]] void fail_start(const std::string& why) {
  if (state.have_wanted && !isatty(STDOUT_FILENO)) write_screen_text(STDOUT_FILENO, state.wanted);
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
  std::exit(no_terminal_status);
}

// Typed bytes in a locale of one byte a character: each byte's character in
// that locale, Latin-1 where the locale names none (the C locale).
InputCharset single_byte_charset() {
  InputCharset charset;
  charset.utf8 = false;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    char text = static_cast<char>(byte);
    wchar_t wide = 0;
    std::mbstate_t shift{};
    if (std::mbrtowc(&wide, &text, 1, &shift) == 1 && wide > 0)
      charset.single_bytes[byte] = static_cast<char32_t>(wide);
  }
  return charset;
}

// Text needs UTF-8 to show the PC's characters; the character type is the
// only category we set, so numbers keep their C format. Keys are read in the
// user's own character set.
void choose_utf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  state.charset = single_byte_charset();
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

void open_terminal_files() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    state.input = stdin;
    state.output = stdout;
    state.input_fd = STDIN_FILENO;
    state.output_fd = STDOUT_FILENO;
    return;
  }
  // Redirected: the screen and the keyboard are the controlling terminal's.
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fail_start("needs a terminal to run in, and there is none (" + std::string(std::strerror(errno)) + ")");
  state.input = fdopen(fd, "r");
  state.output = fdopen(dup(fd), "w");
  if (state.input == nullptr || state.output == nullptr) fail_start("cannot use the terminal");
  state.input_fd = fd;
  state.output_fd = fileno(state.output);
}

void choose_colors() {
  const char* no_color = std::getenv("NO_COLOR");
  bool colour_refused = no_color != nullptr && no_color[0] != '\0';
  state.mode = ColorMode::monochrome;
  state.pair_made = {};
  if (colour_refused || !has_colors() || start_color() != OK) return;
  if (COLORS >= 256 && COLOR_PAIRS >= color_pairs_needed(ColorMode::palette256)) {
    state.mode = ColorMode::palette256;
    // Pair 0 (the library's blank screen before our first one) in the
    // terminal's own colours: no explicit colour for it is ever sent.
    assume_default_colors(-1, -1);
  } else if (COLORS >= 8 && COLOR_PAIRS >= color_pairs_needed(ColorMode::ansi8)) {
    state.mode = ColorMode::ansi8;
    assume_default_colors(terminal_color(7, state.mode), terminal_color(0, state.mode));
  }
}

// Pair 0 is the default pair assume_default_colors set; the others are made
// before the first cell that shows them goes to the library.
void make_pair(const CellLook& look) {
  if (look.pair == 0 || state.pair_made[static_cast<std::size_t>(look.pair)]) return;
  init_pair(static_cast<short>(look.pair), static_cast<short>(look.foreground), static_cast<short>(look.background));
  state.pair_made[static_cast<std::size_t>(look.pair)] = true;
}

std::string reset_bytes() {
  return terminfo_bytes("sgr0") + terminfo_bytes("cnorm") + terminfo_bytes("rmkx") + terminfo_bytes("rmcup");
}

attr_t attributes_of(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.underline) attributes |= A_UNDERLINE;
  return attributes;
}

cchar_t library_cell_of(const Cell& cell, ColorMode mode) {
  CellLook look = look_of(cell.attribute, mode);
  make_pair(look);
  wchar_t glyph[2] = {static_cast<wchar_t>(look.invisible ? U' ' : cp437_to_unicode(cell.character)), 0};
  cchar_t library_cell;
  setcchar(&library_cell, glyph, attributes_of(look), static_cast<short>(look.pair), nullptr);
  return library_cell;
}

void show_enlarge_request(int width) {
  if (!state.too_small) {
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, enlarge_request, width);
    state.too_small = true;
    state.shown_valid = false;
  }
  wrefresh(stdscr);
}

void draw_wanted() {
  if (!state.have_wanted) return;
  int height = 0, width = 0;
  getmaxyx(stdscr, height, width);
  int rows = rows_shown_in(height, width);
  if (rows == 0) {
    show_enlarge_request(width);
    return;
  }
  if (state.too_small) {
    state.too_small = false;
    werase(stdscr);
  }
  ColorMode mode = state.wanted_monochrome ? ColorMode::monochrome : state.mode;
  bool redraw_all = !state.shown_valid || state.shown_monochrome != state.wanted_monochrome || rows != state.shown_rows;
  state.shown_rows = rows;
  // Each run of changed cells in a row goes to the library in one call.
  std::array<cchar_t, screen_columns> run;
  for (int row = 1; row <= rows; ++row) {
    int column = 1;
    while (column <= screen_columns) {
      const int first = column;
      int length = 0;
      for (; column <= screen_columns; ++column) {
        const Cell& cell = cell_at(state.wanted, row, column);
        const Cell& old = cell_at(state.shown, row, column);
        if (!redraw_all && cell.character == old.character && cell.attribute == old.attribute) break;
        run[static_cast<std::size_t>(length++)] = library_cell_of(cell, mode);
      }
      if (length > 0) mvwadd_wchnstr(stdscr, row - 1, first - 1, run.data(), length);
      ++column;  // past the unchanged cell that ended the run
    }
  }
  state.shown = state.wanted;
  state.shown_monochrome = state.wanted_monochrome;
  state.shown_valid = true;
  // Column 81 is the line-full state: the cursor shows in column 80.
  int column = state.wanted_column > screen_columns ? screen_columns : state.wanted_column;
  wmove(stdscr, (state.wanted_row > rows ? rows : state.wanted_row) - 1, column - 1);
  wrefresh(stdscr);
}

void redraw_after_resize() {
  state.shown_valid = false;
  state.too_small = false;
  werase(stdscr);
  clearok(curscr, TRUE);
  draw_wanted();
}

// The last screen written again on the terminal's normal screen, where it
// stays after the program has ended; the cursor goes where ours was, so the
// shell's prompt follows there.
std::string last_screen_bytes(int rows) {
  ColorMode mode = state.wanted_monochrome ? ColorMode::monochrome : state.mode;
  std::string plain = terminfo_bytes("sgr0");
  std::string bytes;
  bool defers_wrap = tigetflag("xenl") > 0;
  for (int row = 1; row <= rows; ++row) {
    bytes += terminfo_bytes("cup", row - 1, 0);
    bool first = true;
    CellLook previous;
    for (int column = 1; column <= screen_columns; ++column) {
      // Writing the bottom-right cell scrolls a terminal that wraps at once.
      if (row == rows && column == screen_columns && !defers_wrap) break;
      const Cell& cell = cell_at(state.wanted, row, column);
      CellLook look = look_of(cell.attribute, mode);
      if (first || look.foreground != previous.foreground || look.background != previous.background ||
          look.bold != previous.bold || look.blink != previous.blink || look.reverse != previous.reverse ||
          look.underline != previous.underline) {
        bytes += plain;
        if (look.bold) bytes += terminfo_bytes("bold");
        if (look.blink) bytes += terminfo_bytes("blink");
        if (look.reverse) bytes += terminfo_bytes("rev");
        if (look.underline) bytes += terminfo_bytes("smul");
        if (look.foreground >= 0) bytes += terminfo_bytes("setaf", look.foreground);
        if (look.background >= 0) bytes += terminfo_bytes("setab", look.background);
        previous = look;
        first = false;
      }
      append_utf8(bytes, look.invisible ? U' ' : cp437_to_unicode(cell.character));
    }
    bytes += plain;
    if (row < rows) bytes += terminfo_bytes("el");
  }
  if (LINES > rows) bytes += terminfo_bytes("cup", rows, 0) + terminfo_bytes("ed");
  int column = state.wanted_column > screen_columns ? screen_columns : state.wanted_column;
  bytes += terminfo_bytes("cup", (state.wanted_row > rows ? rows : state.wanted_row) - 1, column - 1);
  return bytes;
}

void give_back_at_exit() { give_back(); }

}  // namespace

bool started() { return state.started; }

int device_fd() { return state.started ? state.input_fd : -1; }

void ensure_started() {
  if (state.started) return;
  choose_utf8();
  open_terminal_files();
  tcgetattr(state.input_fd, &state.saved_modes);
  // Before the library starts, so that it leaves these signals to us.
  install_restore_handlers(&give_back_at_exit);

  const char* type = std::getenv("TERM");
  TerminfoDirs terminfo_dirs = prefer_own_tmux_descriptions();
  state.library_screen = newterm(nullptr, state.output, state.input);
  restore_terminfo_dirs(terminfo_dirs);  // child programs find what the user set
  if (state.library_screen == nullptr)
    fail_start(std::string("does not know the terminal type \"") + (type ? type : "") +
               "\"; set TERM to your terminal's type");
  if (!has_terminfo_bytes("cup")) {
    endwin();
    fail_start(std::string("needs a terminal that can place the cursor; \"") + (type ? type : "") + "\" cannot");
  }
  state.started = true;
  set_escdelay(50);  // milliseconds: a lone Esc arrives this soon
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  curs_set(1);
  choose_colors();
  state.keys = load_key_map();
  arm_restore(state.output_fd, state.saved_modes, reset_bytes());
}

void present(const Console& con) {
  ensure_started();
  if (state.given_back) return;
  state.wanted = con.screen;
  state.wanted_row = con.row < 1 ? 1 : (con.row > screen_rows ? screen_rows : con.row);
  state.wanted_column = con.column < 1 ? 1 : (con.column > screen_columns + 1 ? screen_columns + 1 : con.column);
  state.wanted_monochrome = con.monochrome;
  state.have_wanted = true;
  draw_wanted();
}

KeyEvent read_event(bool wait) {
  ensure_started();
  int empty_reads = 0;
  for (;;) {
    platform::end_if_signalled();
    wtimeout(stdscr, 0);
    // Bytes, not characters: a byte that spells no character must not take
    // the ones after it along (the key decoder reads the character set).
    int result = wgetch(stdscr);
    if (result == KEY_RESIZE) {
      redraw_after_resize();
      if (!wait) return {};
      continue;
    }
    // While the window is too small nobody sees the screen the keys are
    // for: they are dropped, all but Ctrl+C.
    if (state.too_small && result != ERR && result != control_c) continue;
    if (result >= KEY_MIN) return {result, true};
    if (result >= 0) return {result, false};
    if (!wait) return {};

    // The tones queued play out while we wait: wake once they have.
    pollfd input{state.input_fd, POLLIN, 0};
    int ready = poll(&input, 1, tones_settle_timeout_ms());
    if (ready == 0) {
      settle_tones();
      continue;
    }
    if (ready < 0) continue;  // a signal: look at the interrupt, the size
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || ++empty_reads > most_empty_reads)
      platform::exit_program(no_terminal_status);  // the terminal is gone
  }
}

const KeyMap& key_map() {
  ensure_started();
  return state.keys;
}

const InputCharset& input_charset() {
  ensure_started();
  return state.charset;
}

void discard_input() {
  if (state.started && !state.given_back) flushinp();
}

void ring_bell() {
  ensure_started();
  if (!state.given_back) beep();
}

void hand_back() {
  if (!state.started || state.given_back || state.handed_back) return;
  def_prog_mode();
  endwin();
  state.handed_back = true;
}

void take_back() {
  if (!state.handed_back) return;
  state.handed_back = false;
  reset_prog_mode();
  clearok(curscr, TRUE);  // the child may have drawn anything anywhere
}

void give_back() {
  if (!state.started || state.given_back) return;
  state.given_back = true;
  if (!state.handed_back) endwin();
  disarm_restore();
  tcsetattr(state.input_fd, TCSADRAIN, &state.saved_modes);
  int height = 0, width = 0;
  getmaxyx(stdscr, height, width);
  int rows = rows_shown_in(height, width);
  if (state.have_wanted && rows > 0) write_all(state.output_fd, last_screen_bytes(rows));
  if (state.have_wanted && !isatty(STDOUT_FILENO)) write_screen_text(STDOUT_FILENO, state.wanted);
}

}  // namespace terminal

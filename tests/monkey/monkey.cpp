/*
 * Feeds one queue of random keys to a program that is restarted after each normal end, and judges
 * its state whenever it waits for a key. run_monkey fills the queue, points the file-wide watch at
 * its own Watch and installs observe as the key observer. At each wait observe checks the console,
 * names the screen and then follows the printer answers. A broken rule goes to fail, which stores
 * the report and throws MonkeyStop to unwind the running program back to run_monkey. Because of
 * the single watch pointer, only one run can be in progress at a time.
 */
#include "tests/monkey/monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "console/screen.h"
#include "tests/support/headless_run.h"

namespace {

// Rows outside the screen count as no match, so a mark with a bad row never indexes past the
// cells.
bool row_contains(const Screen& screen, int row, std::string_view text) {
  return row >= 1 && row <= screen_rows && row_text(screen, row).find(text) != std::string::npos;
}

bool mark_shown(const Console& con, const ScreenMark& mark) {
  if (mark.text.empty()) return true;
  if (mark.row > 0) return row_contains(con.screen, mark.row, mark.text);
  if (mark.row < 0) {
    for (int row = 1; row <= screen_rows; ++row)
      if (row_contains(con.screen, row, mark.text)) return true;
    return false;
  }
  // With the cursor on row 10 this searches rows 6 to 10; on row 3 the lower bound is clamped,
  // giving rows 1 to 3.
  for (int row = std::max(1, con.row - 4); row <= con.row; ++row)
    if (row_contains(con.screen, row, mark.text)) return true;
  return false;
}

std::string printable(std::string_view key) {
  // Extended keys are two characters, a zero and a code, so code 59 shows as "<0,59>". The zero
  // byte would otherwise end up raw in the report.
  if (key.size() == 2 && key[0] == '\0') return "<0," + std::to_string(static_cast<unsigned char>(key[1])) + ">";
  if (key.size() == 1 && (static_cast<unsigned char>(key[0]) < 32 || static_cast<unsigned char>(key[0]) > 126))
    return "<" + std::to_string(static_cast<unsigned char>(key[0])) + ">";
  return std::string(key);
}

// The state one monkey run keeps between key waits. The observer is a plain
// function, so the run in progress is reached through this pointer.
struct Watch {
  const MonkeyRules* rules = nullptr;
  std::string failure;
  // Indexed like rules->screens, with one counter per table entry.
  std::vector<std::size_t> waits;
  std::deque<std::string> recent;  // the last keys handed over
  std::size_t keys_read = 0;
  bool declined = false;  // the printer question was answered 2
  // Printer output length when the question was last answered; later lengths are compared with it
  // to tell whether anything was printed since.
  std::size_t bytes_at_answer = 0;
  bool accepted = false;  // answered 1 and no help menu reached since
};
Watch* watch = nullptr;

struct MonkeyStop {};

// Never returns: callers go on as if the rule held, and observe dereferences its screen pointer
// right after the null check. The text must be stored before the throw, since MonkeyStop carries
// nothing.
void fail(const Console& con, const std::string& what) {
  std::ostringstream out;
  out << what << "\nafter " << watch->keys_read << " keys; the last ones:";
  for (const std::string& key : watch->recent) out << ' ' << printable(key);
  out << "\ncursor row " << con.row << " column " << con.column << ", colours " << con.foreground << " on "
      << con.background << "\n"
      << screen_text(con.screen);
  watch->failure = out.str();
  throw MonkeyStop{};
}

void check_console(const Console& con) {
  const MonkeyRules& rules = *watch->rules;
  // Column 81 is accepted as the position just past the last cell of a full row.
  if (con.row < 1 || con.row > text_area_rows || con.column < 1 || con.column > screen_columns + 1)
    fail(con, "cursor outside rows 1 to 24, columns 1 to 81");
  if (con.foreground < 0 || con.foreground > 31 || con.background < 0 || con.background > 15 || con.border < 0 ||
      con.border > 15)
    fail(con, "colours out of range");
  for (int row = 1; row <= screen_rows; ++row)
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = cell_at(con.screen, row, column);
      if (std::find(rules.attributes.begin(), rules.attributes.end(), cell.attribute) == rules.attributes.end())
        fail(con,
             "a cell in colours no screen uses, at row " + std::to_string(row) + " column " + std::to_string(column));
      if (row == screen_rows && cell.character != ' ') fail(con, "something was written on row 25");
    }
  for (const std::string& command : headless::commands()) {
    // An empty allowed list does not forbid commands; it only rejects an empty command line.
    const bool allowed = rules.commands.empty()
                             ? !command.empty()
                             : std::find(rules.commands.begin(), rules.commands.end(), command) != rules.commands.end();
    if (!allowed) fail(con, "an unexpected child command: [" + command + "]");
  }
  if (!rules.may_print && (headless::printer_opened() || !headless::printer_bytes().empty()))
    fail(con, "this program never prints, but the printer was used");
}

// The earlier answer is judged before the current key can replace it. If 500 bytes were out when 2
// was typed, any other total at a later wait fails until a main menu or printer question clears
// the flag.
void check_printer(const Console& con, const KnownScreen& screen, std::string_view key) {
  const std::size_t bytes = headless::printer_bytes().size();
  if (watch->declined && bytes != watch->bytes_at_answer)
    fail(con, "the printer was declined, yet " + std::to_string(bytes - watch->bytes_at_answer) + " bytes reached it");
  // Reaching a help menu is the deadline for an accepted report. Clearing the flag afterwards
  // keeps later visits from demanding another one.
  if (screen.kind == ScreenKind::help_menu && watch->accepted) {
    if (bytes == watch->bytes_at_answer) fail(con, "the printer was asked for, but no report reached it");
    watch->accepted = false;
  }
  if (screen.kind == ScreenKind::main_menu || screen.kind == ScreenKind::printer_question) {
    watch->declined = false;
    watch->accepted = false;
  }
  // An empty key is a wait with no answer, so it leaves the flags cleared. Answers other than 1
  // and 2 set neither flag, and nothing is then expected of the printer.
  if (screen.kind == ScreenKind::printer_question && !key.empty()) {
    const float answer = text_to_number(key);
    watch->declined = answer == 2;
    watch->accepted = answer == 1;
    watch->bytes_at_answer = bytes;
  }
}

// An empty key still gets the full check and counts as a wait, but not as a key read. The current
// key is recorded last, so a failure report lists only the keys handed over before this wait.
void observe(const Console& con, std::string_view key) {
  if (!watch || !watch->failure.empty()) return;
  check_console(con);
  const KnownScreen* screen = recognise_screen(con, *watch->rules->screens);
  if (!screen) fail(con, "the program waits on a screen it does not define");
  // The screen pointer points into the table's own storage, so subtracting the start of the data
  // gives its index.
  ++watch->waits[static_cast<std::size_t>(screen - watch->rules->screens->data())];
  check_printer(con, *screen, key);
  if (key.empty()) return;
  ++watch->keys_read;
  watch->recent.emplace_back(key);
  if (watch->recent.size() > 60) watch->recent.pop_front();
}

// The list must not be empty, as the remainder by its size would divide by zero.
std::string pick(std::mt19937_64& random, const std::vector<std::string>& from) { return from[random() % from.size()]; }

constexpr unsigned char extended_scans[] = {59, 60, 61, 62, 63, 64,  65,  66,  67,  68, 71, 72, 73,  75, 77,
                                            79, 80, 81, 82, 83, 115, 116, 117, 119, 30, 48, 16, 133, 134};

}  // namespace

const KnownScreen* recognise_screen(const Console& con, const std::vector<KnownScreen>& screens) {
  for (const KnownScreen& screen : screens)
    if (mark_shown(con, screen.first) && mark_shown(con, screen.second)) return &screen;
  return nullptr;
}

// The percentages apply to draws, not keys: a typed line is one draw in four but adds all its
// characters plus Enter. The result depends only on the generator state, the mix and the count,
// which is what makes a seed repeatable.
std::vector<std::string> random_keys(std::mt19937_64& random, const KeyMix& mix, std::size_t count) {
  std::vector<std::string> keys;
  // The last draw may overshoot: at count - 1 keys, a 280-character line and its Enter bring the
  // total to count + 280, still within the reserve.
  keys.reserve(count + 300);
  while (keys.size() < count) {
    const unsigned roll = static_cast<unsigned>(random() % 100);
    if (roll < 35) {
      keys.push_back(pick(random, mix.digits));
    } else if (roll < 60) {
      for (char c : pick(random, mix.lines)) keys.emplace_back(1, c);
      keys.emplace_back("\r");
    } else if (roll < 68) {
      keys.emplace_back("\r");
    } else if (roll < 78) {
      keys.emplace_back(1, static_cast<char>(32 + random() % 95));  // any printable character
    } else if (roll < 88) {
      // The zero is built with a length, because a plain "\0" literal would give an empty string.
      keys.push_back(std::string(1, '\0') + static_cast<char>(extended_scans[random() % sizeof extended_scans]));
    } else if (roll < 95) {
      constexpr char editing[] = {8, 9, 27, 127, 1, 3};  // Backspace, Tab, Esc, Del, Ctrl+A, Ctrl+C
      keys.emplace_back(1, editing[random() % sizeof editing]);
    } else {
      keys.emplace_back(1, static_cast<char>(128 + random() % 128));  // the PC's upper half
    }
  }
  // Cuts the overshoot, so the final typed line may lose its end and its Enter.
  keys.resize(count);
  return keys;
}

std::uint64_t fresh_seed() {
  // Text that does not start with a number gives seed 0.
  if (const char* chosen = std::getenv("SKYVANE_MONKEY_SEED")) return std::strtoull(chosen, nullptr, 10);
  return std::random_device{}() ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

MonkeyResult run_monkey(const MonkeyRun& run, const KeyMix& mix, const MonkeyRules& rules, ProgramStart start) {
  std::mt19937_64 random(run.seed);
  Watch state;
  state.rules = &rules;
  state.waits.assign(rules.screens->size(), 0);
  headless::reset();
  headless::set_time_of_day(run.start_time);
  headless::push_keys(random_keys(random, mix, run.keys));
  watch = &state;
  headless::set_key_observer(observe);
  int runs = 0;
  bool more = true;
  // All restarts draw on the same key queue, each with a new Console. The loop ends when the
  // program waits with no keys left, or on a failure; exit status 0 simply starts it again.
  while (more && state.failure.empty()) {
    ++runs;
    Console con;
    try {
      // The three outcomes are told apart in order: waiting for a key, returning without an exit
      // status, and ending with one. A MonkeyStop skips them all, its failure already being
      // stored.
      const auto end = run_until_keys_run_out([&] { start(con); });
      if (end.waiting()) {
        more = false;
      } else if (!end.exit_status) {
        state.failure = "the program returned instead of ending";
      } else if (*end.exit_status != 0) {
        state.failure =
            "the program stopped with status " + std::to_string(*end.exit_status) + "\n" + screen_text(con.screen);
      }
    } catch (const MonkeyStop&) {
    }
  }
  // The observer and the pointer are cleared before returning because state is a local that dies
  // here.
  headless::set_key_observer(nullptr);
  watch = nullptr;
  return {state.failure, state.keys_read, runs, state.waits};
}

// The table must be the one the run used, since counts and names are paired by position. Waits of
// 3, 0, 0 on the look-up screens would give "state list, exit screen".
std::string screens_never_seen(const MonkeyResult& result, const std::vector<KnownScreen>& screens) {
  std::string names;
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (result.waits[i] == 0) names += (names.empty() ? "" : ", ") + std::string(screens[i].name);
  return names;
}

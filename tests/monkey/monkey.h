#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/headless.h"

// A monkey: random keys and typed lines poured into a whole program on the
// headless platform, with the screen checked at every key the program reads.

// A screen the program may wait on, told by fixed texts it always shows.
// Row 0 means "the prompt being answered": on the cursor's row or up to four
// rows above it (a typed line of 255 characters spans four rows). Row -1:
// anywhere (texts that long typed lines before them push down).
struct ScreenMark {
  int row;
  std::string_view text;
};

enum class ScreenKind { other, printer_question, help_menu, main_menu };

struct KnownScreen {
  std::string_view name;
  ScreenMark first;
  ScreenMark second;  // text empty: not needed
  ScreenKind kind = ScreenKind::other;
};

// The first screen of the table whose marks are all on the screen; nullptr
// when the screen is none the program defines.
const KnownScreen* recognise_screen(const Console& con, const std::vector<KnownScreen>& screens);

// How the random keys are drawn.
struct KeyMix {
  std::vector<std::string> digits;  // menu and question answers
  std::vector<std::string> lines;   // typed lines (Enter is added)
};

// count keys (a typed line counts one key per character and its Enter).
std::vector<std::string> random_keys(std::mt19937_64& random, const KeyMix& mix, std::size_t count);

// The seed of this run: SKYVANE_MONKEY_SEED when set, else a new one.
std::uint64_t fresh_seed();

// What every key wait checks, whatever the program.
struct MonkeyRules {
  const std::vector<KnownScreen>* screens = nullptr;
  std::vector<unsigned char> attributes;  // every cell's attribute is one of these
  std::vector<std::string> commands;      // child command lines allowed; empty: any non-empty
  bool may_print = false;
};

// Runs `start` (the program from its first screen) again and again over
// run.keys random keys, restarting it whenever it ends normally. Stops at the
// first broken rule and reports it with the screen and the last keys.
struct MonkeyRun {
  std::uint64_t seed;
  std::size_t keys;
  platform::TimeOfDay start_time;
};
struct MonkeyResult {
  std::string failure;  // "" when every rule held
  std::size_t keys_read = 0;
  int program_runs = 0;
  std::vector<std::size_t> waits;  // key waits seen on each screen of the table
};
using ProgramStart = void (*)(Console& con);
MonkeyResult run_monkey(const MonkeyRun& run, const KeyMix& mix, const MonkeyRules& rules, ProgramStart start);

// The table's screens the run never waited on, by name, comma-separated.
std::string screens_never_seen(const MonkeyResult& result, const std::vector<KnownScreen>& screens);

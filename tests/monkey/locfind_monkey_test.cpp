// The look-up program under a monkey: random keys and selections typed at the
// state list, the screen checked at every key the program reads.
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "locfind/run_locfind.h"
#include "tests/monkey/monkey.h"

namespace {

// The order matters, because recognise_screen returns the first entry whose marks match. The same
// order indexes result.waits, which the coverage check at the end of the test relies on.
const std::vector<KnownScreen> locfind_screens = {
    {"title screen", {23, "Press any KEY to START"}, {2, "Locfind5.EXE"}},
    {"state list", {0, "                           Enter your Selection "}, {}},
    {"exit screen", {20, "Press any KEY to Exit"}, {14, "300/9600 Baud"}},
};

// The "53" entry is listed twice, so it is picked for 2 of the 22 line draws on average. The empty
// string sends a bare Enter, and the 280-character one goes past the 255 characters a typed line
// is said to hold.
const KeyMix locfind_mix = {{"1", "5", "y", "q"},
                            {"1",     "2",           "12",   "40",   "52",   "53",  "53",
                             "53.5",  "54",          "0",    "-1",   "2.5",  "",    "abc",
                             "1,2",   "99999999999", "1E39", "&H35", "&O65", "5 3", std::string(280, '5'),
                             "\"53\""}};

// With an empty command list, every non-empty child command passes. The final false makes any use
// of the printer a failure.
const MonkeyRules locfind_rules = {
    &locfind_screens,
    {0x07, 0x17, 0x1F},
    {},  // the pager command lines name files of this machine
    false,
};

void start_locfind(Console& con) { locfind::run_locfind(con, locfind::ViewerSetup{"less", {}}); }

TEST(LocfindMonkey, FixedAndNewSeed) {
  // The fixed seed replays the same keys on each test run, while the second one explores new
  // sequences.
  const std::uint64_t seeds[] = {19910704, fresh_seed()};
  for (std::uint64_t seed : seeds) {
    std::printf("locfind monkey seed %llu (SKYVANE_MONKEY_SEED repeats it)\n", static_cast<unsigned long long>(seed));
    const MonkeyResult result =
        run_monkey({seed, 50000, {1991, 7, 4, 10, 0, 0, 0}}, locfind_mix, locfind_rules, start_locfind);
    EXPECT_EQ(result.failure, "") << "seed " << seed;
    std::printf("%zu keys read over %d runs of the program\n", result.keys_read, result.program_runs);
    // A failed run stops early, so its key count and screen coverage would only add misleading
    // errors.
    if (!result.failure.empty()) continue;
    EXPECT_EQ(result.keys_read, 50000u);
    // Passing without reaching every screen would prove little, so a screen with no waits also
    // fails the test.
    EXPECT_EQ(screens_never_seen(result, locfind_screens), "") << "seed " << seed;
  }
}

}  // namespace

/*
 * Runs the wrong-answer screen on the headless platform and checks what it leaves behind: cells,
 * tones, queued keys and elapsed clock time. The fixture's tests call show_wrong_response once
 * each and then read the console or the headless records. The parameterised test calls
 * pause_wrong_response alone, so that the clock can be set to a chosen reading just before the
 * pause.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "shell/screens.h"
#include "shell/wrong_response.h"
#include "tests/shell/shell_test_support.h"

namespace {

// These 18 rows are the whole drawing: screen_is demands blanks in the other seven. Trailing
// blanks are left out on purpose, because a text's length also marks the column where the bright
// attribute has to stop.
const std::vector<ExpectedRow> wrong_response_rows = {
    {3, "       ********             *******                ***************"},
    {4, "       *********            *******               *****************"},
    {5, "       **********           *******               *****************"},
    {6, "       ******* ***          *******               *****       *****"},
    {7, "       *******  ***         *******               *****       *****"},
    {8, "       *******   ***        *******               *****       *****"},
    {9, "       *******    ***       *******               *****       *****"},
    {10, "       *******     ***      *******               *****       *****"},
    {11, "       *******      ***     *******               *****       *****"},
    {12, "       *******       ***    *******               *****       *****"},
    {13, "       *******        ***   *******               *****       *****"},
    {14, "       *******         ***  *******               *****       *****"},
    {15, "       *******          *** *******               *****       *****"},
    {16, "       *******           **********               *****************"},
    {17, "       *******            *********               *****************"},
    {18, "       *******             ********                ***************"},
    {21, "   ----------------------------------------------------------------------"},
    {23, "       That was a wrong response !  Lets get it right next time. OK !!!"},
};

class WrongResponse : public ::testing::Test {
 protected:
  // Tones, keys and clock belong to the platform and not to the console, so each test starts by
  // resetting them.
  void SetUp() override { headless::reset(); }
  // The member is initialised before SetUp runs, so this console is made before the reset. The
  // pause test needs the other order and builds its own.
  Console con = console_in_normal_colours();
};

TEST_F(WrongResponse, DrawsTheBigLettersTheRuleAndTheMessageInBrightOnBlue) {
  show_wrong_response(con);

  EXPECT_TRUE(screen_is(con.screen, wrong_response_rows));
  // The printed characters, blanks inside the lines included, are bright;
  // the rest of the screen is the clear's blue.
  for (const ExpectedRow& expected : wrong_response_rows) {
    // The text's own length splits the row: columns 1 to length must be bright and length + 1 to
    // 80 normal, so an attribute running on past the text fails.
    const int length = int(expected.text.size());
    EXPECT_TRUE(row_has_attribute(con.screen, expected.row, bright_attribute, 1, length));
    EXPECT_TRUE(row_has_attribute(con.screen, expected.row, normal_attribute, length + 1, 80));
  }
  // With the 18 listed rows these seven make up all 25, so no row's colours go unchecked.
  for (int row : {1, 2, 19, 20, 22, 24, 25})
    EXPECT_TRUE(row_has_attribute(con.screen, row, normal_attribute)) << "row " << row;
  // Back in normal colours for the screen that asked.
  EXPECT_EQ(make_attribute(con.foreground, con.background), normal_attribute);
}

TEST_F(WrongResponse, SweepsFortyTwoTonesBetween570And630HzWithoutAClick) {
  show_wrong_response(con);

  EXPECT_EQ(tone_story(), "sweep");
  std::vector<double> frequencies;
  for (const headless::Tone& tone : headless::tones()) frequencies.push_back(tone.frequency);
  ASSERT_EQ(frequencies.size(), 42u);
  const std::vector<double> first_ten(frequencies.begin(), frequencies.begin() + 10);
  // Worked by hand for the first tone: sin 1 is about 0.841, and 600 + 30 * 0.841 = 625.2, which
  // rounds to 625. Literal figures here keep the formula below from being the sole witness.
  EXPECT_EQ(first_ten, (std::vector<double>{625, 630, 620, 601, 582, 571, 573, 589, 609, 626}));
  EXPECT_EQ(frequencies.back(), 570);
  for (double frequency : frequencies) EXPECT_EQ(frequency, std::round(frequency));

  // Every tone is 600 + 30 sin x, halves to even, x from 1 by 0.7 to 30 kept
  // in single precision.
  std::vector<double> expected;
  // Each sum is made in double and rounded back to float, so the rounding carries into the next
  // step. After 41 steps x is about 29.7 and the next, about 30.4, ends the loop: 42 tones.
  for (float x = 1; x <= 30; x = static_cast<float>(double(x) + 0.7))
    expected.push_back(std::nearbyint(600.0 + 30.0 * std::sin(double(x))));
  // Exact comparison of doubles works because both sides hold whole numbers.
  EXPECT_EQ(frequencies, expected);
}

TEST_F(WrongResponse, LeavesKeysTypedMeanwhileQueuedInOrder) {
  headless::push_keys({"8", "x"});

  show_wrong_response(con);

  // The count shows that nothing was read during the screen; the two polls then show that the
  // order is kept too.
  EXPECT_EQ(headless::keys_left(), 2u);
  EXPECT_EQ(poll_key(con), "8");
  EXPECT_EQ(poll_key(con), "x");
}

TEST_F(WrongResponse, WholePauseOfTheScreenLastsTwoToThreeSecondsAfterTheSweep) {
  show_wrong_response(con);

  const headless::Tone& last = headless::tones().back();
  // Measured from the start of the last tone to the clock's present reading, so the time the tone
  // itself takes counts towards the limit of three seconds.
  const double pause = headless::now() - last.start;
  EXPECT_GE(pause, 2.0 - 1e-6);
  EXPECT_LE(pause, 3.0 + 1e-6);
}

// The pause ends when the clock's whole second is three past the one it
// began in, so its length depends on how far into that second it began.
struct PauseCase {
  const char* name;
  platform::TimeOfDay start;
  int end_second;  // clock_seconds' whole seconds when the pause is over
  double seconds;  // how long it took
};
// GoogleTest finds this by argument type and uses it to describe the case when a test fails.
void PrintTo(const PauseCase& c, std::ostream* out) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d.%02d", c.start.hours, c.start.minutes, c.start.seconds,
                c.start.hundredths);
  *out << "from " << clock << " for " << c.seconds << " s";
}

class WrongResponsePause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(WrongResponsePause, EndsWhenTheClockReachesTheThirdSecond) {
  const PauseCase& pause = GetParam();
  headless::reset();
  // The time is set after the reset and before the console is made, and began is read last, so the
  // measured span holds nothing but the pause.
  headless::set_time_of_day(pause.start);
  Console con = console_in_normal_colours();
  const double began = headless::now();

  pause_wrong_response(con);

  EXPECT_EQ(int(std::floor(clock_seconds(con))), pause.end_second);
  // The margin is just over one hundredth of a second, the unit in which the start times are
  // given.
  EXPECT_NEAR(headless::now() - began, pause.seconds, 0.011);
}

constexpr int ten_o_clock = 10 * 3600;

// The end is the start's whole second plus 3, less 86400 once past midnight. From 23:59:58.40 that
// is 86398 + 3 = 86401, so second 1, reached after 86401 - 86398.4 = 2.6 s.
INSTANTIATE_TEST_SUITE_P(
    ClockReadings, WrongResponsePause,
    ::testing::Values(PauseCase{"at_a_whole_second", {1991, 7, 4, 10, 0, 0, 0}, ten_o_clock + 3, 3.0},
                      PauseCase{"late_in_the_second", {1991, 7, 4, 10, 0, 0, 99}, ten_o_clock + 3, 2.01},
                      PauseCase{"half_way", {1991, 7, 4, 10, 0, 0, 50}, ten_o_clock + 3, 2.5},
                      PauseCase{"across_the_hour", {1991, 7, 4, 10, 59, 59, 1}, 11 * 3600 + 2, 2.99},
                      // The last seconds of the day: the clock restarts at 0 at midnight
                      // and the pause still ends within 3 seconds.
                      PauseCase{"ending_at_midnight", {1991, 7, 4, 23, 59, 57, 0}, 0, 3.0},
                      PauseCase{"across_midnight", {1991, 7, 4, 23, 59, 58, 40}, 1, 2.6},
                      PauseCase{"in_the_last_second", {1991, 7, 4, 23, 59, 59, 99}, 2, 2.01}),
    [](const ::testing::TestParamInfo<PauseCase>& pause) { return std::string(pause.param.name); });

}  // namespace

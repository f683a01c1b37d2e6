// Tone timing on the virtual clock, and the clock and date texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/console.h"
#include "console/headless.h"

namespace {

struct TonesClockTest : ::testing::Test {
  Console con;
  void SetUp() override { headless::reset(); }
};

TEST_F(TonesClockTest, SoundToneReturnsAtOnceAndTheNextWaitsForIt) {
  double start = headless::now();
  sound_tone(con, 200, 1);
  EXPECT_EQ(headless::now(), start);
  sound_tone(con, 100, 3);
  ASSERT_EQ(headless::tones().size(), 2u);
  EXPECT_NEAR(headless::tones()[1].start - start, 1 / 18.2, 1e-9);
  EXPECT_NEAR(headless::tones()[0].seconds, 1 / 18.2, 1e-9);
  EXPECT_NEAR(headless::tones()[1].seconds, 3 / 18.2, 1e-9);
  EXPECT_EQ(headless::tones()[1].frequency, 100);
}

// With a device buffer to keep filled, each tone is queued while the one
// before still plays: it starts at the very end of the other, and the call
// returns when the queue is down to the lead.
TEST_F(TonesClockTest, TonesQueuedAheadStartWhereTheOnesBeforeEnd) {
  const double lead = 1024 / 44100.0;
  headless::set_tone_lead(lead);
  const double start = headless::now();
  double end = start;
  for (int i = 0; i < 42; ++i) {
    sound_tone(con, 600 + i, 0.2);
    end += 0.2 / 18.2;
    // Never behind the queue's end by more than the lead; never waiting longer.
    EXPECT_NEAR(headless::now(), std::max(start, end - 0.2 / 18.2 - lead), 1e-9) << i;
  }
  ASSERT_EQ(headless::tones().size(), 42u);
  for (std::size_t i = 1; i < 42; ++i)
    EXPECT_NEAR(headless::tones()[i].start, headless::tones()[i - 1].start + headless::tones()[i - 1].seconds, 1e-9)
        << i;
  wait_for_tone(con);
  EXPECT_NEAR(headless::now(), end, 1e-9);
}

TEST_F(TonesClockTest, ARefusalRingsTheBellOnlyWhereNoDeviceCanPlayIt) {
  struct Case {
    platform::ToneReach reach;
    int bells;
  } cases[] = {
      {platform::ToneReach::sound, 0},
      {platform::ToneReach::switched_off, 0},
      {platform::ToneReach::no_device, 1},
  };
  for (const Case& c : cases) {
    headless::reset();
    headless::set_tone_reach(c.reach);
    sound_refusal_tone(con, 100, 3);
    sound_tone(con, 200, 1);  // a click: silent without a device
    EXPECT_EQ(headless::bells(), c.bells) << static_cast<int>(c.reach);
    // The timing is the same whatever the tones reach.
    ASSERT_EQ(headless::tones().size(), 2u);
    EXPECT_NEAR(headless::tones()[1].start, headless::tones()[0].start + 3 / 18.2, 1e-9);
  }
}

TEST_F(TonesClockTest, BeepWaitsForThePlayingTone) {
  double start = headless::now();
  sound_tone(con, 630, 2);
  beep(con);
  EXPECT_NEAR(headless::now() - start, 2 / 18.2, 1e-9);
  EXPECT_EQ(headless::bells(), 1);
}

TEST_F(TonesClockTest, TimeTextRoundsTheSecondsWithCarry) {
  struct Case {
    platform::TimeOfDay time;
    const char* text;
  } cases[] = {
      {{1991, 7, 4, 10, 59, 59, 60}, "11:00:00"}, {{1991, 7, 4, 10, 59, 59, 49}, "10:59:59"},
      {{1991, 7, 4, 14, 5, 8, 50}, "14:05:09"},   {{1991, 7, 4, 9, 5, 3, 0}, "09:05:03"},
      {{1991, 7, 4, 23, 59, 59, 99}, "00:00:00"},
  };
  for (auto c : cases) {
    headless::set_time_of_day(c.time);
    EXPECT_EQ(time_text(con), c.text);
  }
}

TEST_F(TonesClockTest, DateTextAndClockSeconds) {
  headless::set_time_of_day({1991, 7, 4, 10, 0, 0, 99});
  EXPECT_EQ(date_text(con), "07-04-1991");
  EXPECT_FLOAT_EQ(clock_seconds(con), 36000.99f);
  headless::advance(0.01);
  EXPECT_FLOAT_EQ(clock_seconds(con), 36001.0f);
  headless::set_time_of_day({1999, 12, 31, 23, 59, 59, 0});
  headless::advance(2);
  EXPECT_EQ(date_text(con), "01-01-2000");
  EXPECT_FLOAT_EQ(clock_seconds(con), 1.0f);
}

}  // namespace

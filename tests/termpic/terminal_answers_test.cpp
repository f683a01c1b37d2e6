// The terminal's answers to the two questions asked before a picture:
// answered, not answered, answered late, and answers that are no keys.
#include "termpic/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int limit = 200;

// complete depends on the attributes answer, the one ending in c, and not on the time: at 201 ms,
// over the limit, it is still true while kitty and sixel are taken as no. A kitty answer alone
// leaves it false.
TEST(TerminalAnswers, DecodesInTimeAndTakesLateOrMissingAsNo) {
  struct Case {
    const char* name;
    std::string bytes;
    int elapsed_ms;
    bool complete, kitty, sixel;
  };
  const std::string kitty_ok = "\x1b_Gi=31;OK\x1b\\";
  const std::string kitty_refused = "\x1b_Gi=31;ENOENT:unsupported\x1b\\";
  // Sixels are attribute 4 as a whole number between separators, so neither 64 nor 14 counts. A
  // key typed before the answer is passed over.
  const Case cases[] = {
      {"xterm -ti vt340", "\x1b[?63;1;2;4;6;9;15;16;22;28c", 12, true, false, true},
      {"xterm, no sixels", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", 12, true, false, false},
      {"attribute 14 is not 4", "\x1b[?62;14;44c", 12, true, false, false},
      {"kitty", kitty_ok + "\x1b[?62;c", 30, true, true, false},
      {"kitty query refused", kitty_refused + "\x1b[?62;4c", 30, true, false, true},
      {"tmux", "\x1b[?1;2c", 3, true, false, false},
      {"a key typed first", "x\x1b[?62;4c", 40, true, false, true},
      {"answered late", "\x1b[?63;4c", 201, true, false, false},
      {"kitty late", kitty_ok + "\x1b[?62c", 450, true, false, false},
      {"not answered", "", 200, false, false, false},
      {"half an answer", "\x1b[?63;4", 200, false, false, false},
      {"kitty alone, no attributes yet", kitty_ok, 20, false, true, false},
      {"an answer of another kind", "\x1b[2;1R", 20, false, false, false},
  };
  for (const Case& c : cases) {
    const TerminalAnswers answers = decode_answers(c.bytes, c.elapsed_ms, limit);
    EXPECT_EQ(answers.complete, c.complete) << c.name;
    EXPECT_EQ(answers.kitty, c.kitty) << c.name;
    EXPECT_EQ(answers.sixel, c.sixel) << c.name;
  }
}

// only_answers holds for text made up of whole answers, the empty text included; one other byte or
// an unfinished answer turns the result to false.
TEST(TerminalAnswers, AnAnswerArrivingAfterTheListeningIsNoKey) {
  EXPECT_TRUE(only_answers("\x1b[?63;1;2;4c"));
  EXPECT_TRUE(only_answers("\x1b_Gi=31;OK\x1b\\\x1b[?62c"));
  EXPECT_TRUE(only_answers(""));
  EXPECT_FALSE(only_answers(" "));
  EXPECT_FALSE(only_answers("\x1b[A"));        // cursor up is a key
  EXPECT_FALSE(only_answers("\x1b[?63;4c "));  // an answer and a key
  EXPECT_FALSE(only_answers("\x1b[?63;4"));    // not complete: taken as typed
  // The result is the length of the answer at the start: ESC [ ? 6 c is five bytes, without the q
  // after it, and 0 means that none starts there.
  EXPECT_EQ(answer_at("\x1b[?6cq"), 5U);
  EXPECT_EQ(answer_at("q\x1b[?6c"), 0U);
}

}  // namespace

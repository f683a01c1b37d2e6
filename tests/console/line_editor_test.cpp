/*
 * Applies keys to a LineEditor through edit_line and checks the text, position and insert flag it
 * leaves, along with the result: changed, bell or done. Most tests are tables of single keys that
 * expect_edits runs, with a fresh editor for each row. The later tests send many keys through one
 * editor, where the state left by one key is the start of the next. The last one uses random keys
 * and checks just the bounds of the line.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/keys.h"

namespace {

// One key applied to a line in a given state, and the state it must leave.
struct EditCase {
  std::string name;
  std::string text;
  // Counted from 0; it may equal the length of the text, which is the place after the last
  // character.
  std::size_t position;
  bool insert;
  std::string key;
  std::string expected_text;
  std::size_t expected_position;
  // Stated in every row because keys differ here: typing, tab, backspace and del keep insert mode,
  // while moves, ctrl+end and esc end it.
  bool expected_insert;
  EditResult expected_result;
};

// Checks all four parts of the outcome with EXPECT and prints the row's name, so one run reports
// every wrong row instead of stopping at the first.
void expect_edits(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    // Built anew for each row, so a wrong result cannot spoil the rows after it.
    LineEditor editor{c.text, c.position, c.insert};
    const EditResult result = edit_line(editor, c.key);
    EXPECT_EQ(result, c.expected_result) << c.name;
    EXPECT_EQ(editor.text, c.expected_text) << c.name;
    EXPECT_EQ(editor.position, c.expected_position) << c.name;
    EXPECT_EQ(editor.insert, c.expected_insert) << c.name;
  }
}

const std::string left = extended_key(scan_left);
const std::string right = extended_key(scan_right);
const std::string ctrl_left = extended_key(scan_ctrl_left);
const std::string ctrl_right = extended_key(scan_ctrl_right);
const std::string home = extended_key(scan_home);
const std::string end = extended_key(scan_end);
const std::string ctrl_end = extended_key(scan_ctrl_end);
const std::string del = extended_key(scan_delete);
const std::string ins = extended_key(scan_insert);
// The count and character form makes a text of one character from the key code.
const std::string backspace(1, key_backspace);
const std::string tab(1, key_tab);
const std::string enter(1, key_enter);
const std::string escape(1, key_escape);

constexpr EditResult changed = EditResult::changed;
constexpr EditResult bell = EditResult::bell;
constexpr EditResult done = EditResult::done;

// With the cursor at 1 in "abc", X gives "aXc" in overwrite mode and "aXbc" in insert mode, and
// the position becomes 2 both times. At the end of the text overwrite has nothing to replace and
// appends. A key without a use rings the bell and leaves text, position and mode alone. Codes 128
// and 255 must be taken although they are negative where char is signed. The lone code 0 is built
// with a count, since a plain literal would give an empty text.
TEST(EditLine, TypedCharacters) {
  expect_edits({
      {"overwrite in the middle", "abc", 1, false, "X", "aXc", 2, false, changed},
      {"insert in the middle", "abc", 1, true, "X", "aXbc", 2, true, changed},
      {"overwrite at the end appends", "abc", 3, false, "X", "abcX", 4, false, changed},
      {"insert at the start", "abc", 0, true, "X", "Xabc", 1, true, changed},
      {"first character", "", 0, false, "7", "7", 1, false, changed},
      {"blank", "ab", 2, false, " ", "ab ", 3, false, changed},
      {"code 255", "", 0, false, "\xff", "\xff", 1, false, changed},
      {"code 128", "a", 0, false, "\x80", "\x80", 1, false, changed},
      {"code 127 has no use", "abc", 1, false, "\x7f", "abc", 1, false, bell},
      {"control character", "abc", 1, true, "\x01", "abc", 1, true, bell},
      {"lone code 0", "abc", 1, false, std::string(1, '\0'), "abc", 1, false, bell},
      {"empty key text", "abc", 1, false, "", "abc", 1, false, bell},
      {"three-character key text", "abc", 1, false, "xyz", "abc", 1, false, bell},
  });
}

// Backspace at position 0 removes the character under the cursor, as del does, instead of ringing.
// Keys that find nothing to delete still answer changed: backspace on an empty line, del and
// ctrl+end at the end. Esc empties the whole line wherever the cursor stands.
TEST(EditLine, Deleting) {
  expect_edits({
      {"backspace in the middle", "abc", 2, false, backspace, "ac", 1, false, changed},
      {"backspace at the end", "abc", 3, true, backspace, "ab", 2, true, changed},
      {"backspace at the start takes the character under it", "abc", 0, false, backspace, "bc", 0, false, changed},
      {"backspace on an empty line", "", 0, false, backspace, "", 0, false, changed},
      {"del in the middle", "abc", 1, true, del, "ac", 1, true, changed},
      {"del at the start", "abc", 0, false, del, "bc", 0, false, changed},
      {"del at the end", "abc", 3, false, del, "abc", 3, false, changed},
      {"ctrl+end in the middle", "abcdef", 2, true, ctrl_end, "ab", 2, false, changed},
      {"ctrl+end at the start", "abcdef", 0, false, ctrl_end, "", 0, false, changed},
      {"ctrl+end at the end", "abc", 3, false, ctrl_end, "abc", 3, false, changed},
      {"esc", "abc", 2, true, escape, "", 0, false, changed},
  });
}

// A move ends insert mode even where the cursor cannot go further, as with left at position 0.
// Right at the end of the text lengthens the line by a blank, so it alters the text as well as the
// position.
TEST(EditLine, MovingAndLeavingInsertMode) {
  expect_edits({
      {"left", "abc", 2, true, left, "abc", 1, false, changed},
      {"left at the start", "abc", 0, true, left, "abc", 0, false, changed},
      {"right", "abc", 1, true, right, "abc", 2, false, changed},
      {"right at the end adds a blank", "abc", 3, true, right, "abc ", 4, false, changed},
      {"right on an empty line", "", 0, false, right, " ", 1, false, changed},
      {"home", "abc", 2, true, home, "abc", 0, false, changed},
      {"end", "abc", 1, true, end, "abc", 3, false, changed},
      {"ins switches on", "abc", 1, false, ins, "abc", 1, true, changed},
      {"ins switches off", "abc", 1, true, ins, "abc", 1, false, changed},
  });
}

// Ctrl+left goes to the start of the word the cursor is inside, or to the previous word's start
// when it is already on one: 11 goes to 9, and 9 goes to 4. With only blanks to the left it goes
// to 0. Ctrl+right goes to the next word's start, and to the end of the line when no word follows,
// trailing blanks included.
TEST(EditLine, WordMoves) {
  // "one two  three": words start at 0, 4 and 9; the line ends at 14
  const std::string line = "one two  three";
  expect_edits({
      {"ctrl+left inside a word", line, 11, true, ctrl_left, line, 9, false, changed},
      {"ctrl+left at a word start", line, 9, false, ctrl_left, line, 4, false, changed},
      {"ctrl+left across two blanks", line, 8, false, ctrl_left, line, 4, false, changed},
      {"ctrl+left into the first word", line, 4, false, ctrl_left, line, 0, false, changed},
      {"ctrl+left at the start", line, 0, false, ctrl_left, line, 0, false, changed},
      {"ctrl+left from the end", line, 14, false, ctrl_left, line, 9, false, changed},
      {"ctrl+left over leading blanks", "   ab", 2, false, ctrl_left, "   ab", 0, false, changed},
      {"ctrl+right from the start", line, 0, true, ctrl_right, line, 4, false, changed},
      {"ctrl+right inside a word", line, 5, false, ctrl_right, line, 9, false, changed},
      {"ctrl+right on a blank", line, 7, false, ctrl_right, line, 9, false, changed},
      {"ctrl+right in the last word", line, 9, false, ctrl_right, line, 14, false, changed},
      {"ctrl+right at the end", line, 14, false, ctrl_right, line, 14, false, changed},
      {"ctrl+right over trailing blanks", "ab   ", 0, false, ctrl_right, "ab   ", 5, false, changed},
  });
}

// The number of blanks is 8 less the remainder of the position by 8: five at position 3, one at 7,
// and a full eight at 8. The blanks push the rest of the line to the right even in overwrite mode,
// so "abcdef" at 2 keeps its "cdef" from position 8. Unlike the moves, tab leaves insert mode on.
TEST(EditLine, TabInsertsBlanksToTheNextMultipleOfEight) {
  expect_edits({
      {"tab on an empty line", "", 0, false, tab, "        ", 8, false, changed},
      {"tab after three characters", "abc", 3, false, tab, "abc     ", 8, false, changed},
      {"tab at a multiple of eight", "abcdefgh", 8, true, tab, "abcdefgh        ", 16, true, changed},
      {"tab in the middle inserts in overwrite mode", "abcdef", 2, false, tab, "ab      cdef", 8, false, changed},
      {"tab one short of eight", "abcdefg", 7, false, tab, "abcdefg ", 8, false, changed},
  });
}

// Enter answers done and alters nothing, so the caller still finds the finished text in the
// editor. The other keys ring and, unlike the moves that have a use, do not end insert mode.
TEST(EditLine, EnterAndKeysWithoutAUse) {
  expect_edits({
      {"enter", "abc", 1, true, enter, "abc", 1, true, done},
      {"up", "abc", 1, true, extended_key(scan_up), "abc", 1, true, bell},
      {"down", "abc", 1, false, extended_key(scan_down), "abc", 1, false, bell},
      {"page up", "abc", 1, true, extended_key(scan_page_up), "abc", 1, true, bell},
      {"page down", "abc", 1, true, extended_key(scan_page_down), "abc", 1, true, bell},
      {"ctrl+home", "abc", 1, true, extended_key(scan_ctrl_home), "abc", 1, true, bell},
      {"f1", "abc", 1, true, extended_key(scan_f1), "abc", 1, true, bell},
      {"f10", "abc", 1, true, extended_key(scan_f10), "abc", 1, true, bell},
      {"alt+a", "abc", 1, true, extended_key(30), "abc", 1, true, bell},
  });
}

// The limit counts characters, so keys that do not lengthen the line still work when it is full:
// overwriting and backspace. A key refused for lack of room changes nothing at all. Right at the
// end of a full line therefore keeps insert mode, which it would end elsewhere.
TEST(EditLine, TheLineHoldsAtMost255Characters) {
  const std::string full(line_limit, 'a');
  const std::string almost(line_limit - 1, 'a');
  expect_edits({
      {"insert into a full line", full, 10, true, "X", full, 10, true, bell},
      {"append to a full line", full, line_limit, false, "X", full, line_limit, false, bell},
      {"overwrite in a full line", full, 10, false, "X", std::string(10, 'a') + "X" + std::string(244, 'a'), 11, false,
       changed},
      {"right at the end of a full line", full, line_limit, true, right, full, line_limit, true, bell},
      {"tab in a full line", full, 0, false, tab, full, 0, false, bell},
      {"append the 255th character", almost, line_limit - 1, false, "X", almost + "X", line_limit, false, changed},
      {"right adds the 255th character", almost, line_limit - 1, false, right, almost + " ", line_limit, false,
       changed},
      // 247 + 1 blank fits; 250 + 6 and 248 + 8 would not, and nothing is added
      {"tab that just fits", std::string(247, 'a'), 247, false, tab, std::string(247, 'a') + " ", 248, false, changed},
      {"tab that does not fit", std::string(250, 'a'), 250, false, tab, std::string(250, 'a'), 250, false, bell},
      {"tab at 248", std::string(248, 'a'), 248, false, tab, std::string(248, 'a'), 248, false, bell},
      {"backspace in a full line", full, line_limit, false, backspace, almost, line_limit - 1, false, changed},
  });
}

// A sequence of keys typed into a fresh line, as read_text feeds them.
std::string type_keys(const std::vector<std::string>& keys) {
  // A default editor is an empty line with the cursor at 0 in overwrite mode, which the third
  // sequence below depends on.
  LineEditor editor;
  // Stops at the key that answers done, so keys after Enter are not applied: the "9" behind Enter
  // in one sequence does not show in its "13".
  for (const std::string& key : keys)
    if (edit_line(editor, key) == done) break;
  return editor.text;
}

// Checks that the state carries over between keys. In the fourth sequence "ac" gets b inserted at
// 1 and becomes "abc" with the cursor at 2. The first left ends insert mode, the second reaches 0,
// and z then overwrites the a: "zbc".
TEST(EditLine, KeySequences) {
  struct SequenceCase {
    std::vector<std::string> keys;
    std::string expected;
  };
  const std::vector<SequenceCase> cases = {
      {{"1", "2", enter}, "12"},
      {{"H", "E", "L", "L", "O", home, ins, "X", end, backspace, enter}, "XHELL"},
      // overwrite is the mode at the start
      {{"a", "b", "c", home, "X", enter}, "Xbc"},
      // a movement key ends insert mode
      {{"a", "c", left, ins, "b", left, left, "z", enter}, "zbc"},
      {{"D", "E", "N", escape, "R", "E", "N", "O", enter}, "RENO"},
      {{"A", "B", tab, "C", enter}, "AB      C"},
      {{"1", "2", "3", left, left, del, enter, "9"}, "13"},
      {{"1", right, right, "2", enter}, "1  2"},
  };
  for (const SequenceCase& c : cases) EXPECT_EQ(type_keys(c.keys), c.expected) << "expected \"" << c.expected << "\"";
}

TEST(EditLine, TypingPastTheLimitRingsForEachCharacter) {
  LineEditor editor;
  // ASSERT, because the bells expected next mean something only once the line is really full.
  for (std::size_t i = 0; i < line_limit; ++i) ASSERT_EQ(edit_line(editor, "x"), changed) << "character " << i;
  for (int extra = 0; extra < 3; ++extra) EXPECT_EQ(edit_line(editor, "y"), bell);
  EXPECT_EQ(editor.text, std::string(line_limit, 'x'));
  EXPECT_EQ(editor.position, line_limit);
}

TEST(EditLine, AStateOutsideItsBoundsIsPulledBack) {
  // Position 9 lies past the end of "abc". It must be brought back to 3 before the key is applied,
  // so that X is appended and the cursor stands at 4.
  LineEditor editor{"abc", 9, false};
  EXPECT_EQ(edit_line(editor, "X"), changed);
  EXPECT_EQ(editor.text, "abcX");
  EXPECT_EQ(editor.position, 4u);
}

TEST(EditLine, RandomKeysKeepTheLineInBounds) {
  std::vector<std::string> keys = {
      left, right, ctrl_left, ctrl_right, home, end, ctrl_end, del, ins, backspace, tab, escape, extended_key(scan_up),
      "a",  " ",   "\xff"};
  // A fixed seed gives the same keys in each run, so a failing round can be repeated.
  std::mt19937 random(255);
  LineEditor editor;
  for (int round = 0; round < 100000; ++round) {
    // mostly typing and tabs, so that the line often reaches its limit
    const std::size_t pick = random() % (keys.size() + 8);
    // There are 16 keys and pick runs from 0 to 23. From 16 on, odd values give another tab and
    // even ones keys[13], the "a". A key added to the list before "a" moves that index.
    const std::string& key = pick < keys.size() ? keys[pick] : (pick % 2 ? tab : keys[13]);
    const EditResult result = edit_line(editor, key);
    // Enter is not among the keys, so nothing here may finish the line.
    ASSERT_NE(result, done);
    ASSERT_LE(editor.text.size(), line_limit) << "round " << round;
    // The position may equal the size but not pass it, since the next key edits the text at that
    // place.
    ASSERT_LE(editor.position, editor.text.size()) << "round " << round;
  }
}

}  // namespace

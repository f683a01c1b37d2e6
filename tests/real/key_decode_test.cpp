// The key decoder on its own, with a key map of made-up codes: what each
// event, alone or with the one after an Esc, becomes.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/real/key_decode.h"

namespace {

// Feeds lists of events to take_key and compares what comes out with the expected key texts and
// actions. A table covers plain characters, bound function keys, Alt combinations, terminal
// reports and well-formed or broken UTF-8; further tests cover single-byte charsets, reading on
// demand and a sweep over many codes. Events wait in a PendingEvents queue: take_key removes those
// that make up one key and leaves the rest for the next call, so a sequence is decoded by calling
// it until the queue is empty. These codes need only differ from one another, as a flag in the
// event tells function keys from characters.
constexpr int code_home = 1001;
constexpr int code_ctrl_left = 1002;
constexpr int code_f10 = 1003;
constexpr int code_resize = 1004;
constexpr int code_backspace = 1005;
constexpr int code_enter = 1006;
constexpr int code_unknown = 1007;

// code_home is listed twice, so the table's bound function key case, which expects ext(71), also
// checks that the first binding is the one used. code_unknown is left out on purpose to give a
// function key that nothing matches.
KeyMap test_map() {
  KeyMap map;
  map.bindings = {{code_home, scan_home},
                  {code_ctrl_left, scan_ctrl_left},
                  {code_f10, scan_f10},
                  {code_home, scan_end}};  // a second binding of a code never wins
  // These three are fields of their own because they do not give a scan code: a resize is an
  // action, and the other two give the one-byte texts \b and \r.
  map.resize_code = code_resize;
  map.backspace_code = code_backspace;
  map.enter_code = code_enter;
  return map;
}

// The flag keeps the two kinds apart even when the number is the same, so a character's code can
// never match a binding by accident.
KeyEvent character(int code) { return {code, false}; }
KeyEvent function(int code) { return {code, true}; }

// The terminal's bytes as events.
std::vector<KeyEvent> bytes(const std::string& text) {
  std::vector<KeyEvent> events;
  // The unsigned type matters: byte 0xE9 must arrive as 233, where a signed char would make it
  // negative.
  for (unsigned char byte : text) events.push_back(character(byte));
  return events;
}

// A PC extended key is a zero byte followed by the scan code, so Home is 0 then 71. The zero is
// built by count because a literal would end at it and give an empty string.
const std::string ext(unsigned char scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Every key the events make, in order: the key text, or the action's name.
std::vector<std::string> keys_of(const std::vector<KeyEvent>& events, const InputCharset& charset = {}) {
  KeyMap map = test_map();
  PendingEvents pending;
  // read_more is left unset, so these events are the whole input. That is how a lone Esc and a
  // character cut short by the end are tested.
  pending.events.assign(events.begin(), events.end());
  std::vector<std::string> keys;
  while (!pending.events.empty()) {
    std::size_t before = pending.events.size();
    DecodedKey key = take_key(map, charset, pending);
    // The loop ends only when the queue runs empty, so each call has to shorten it.
    EXPECT_LT(pending.events.size(), before) << "a key takes at least one event";
    // Actions go into the same list as key texts, which keeps their order relative to the keys.
    // Their names cannot be confused with a text, which has at most two characters.
    switch (key.action) {
      case KeyAction::key:
        keys.push_back(key.text);
        break;
      case KeyAction::bell:
        keys.push_back("bell");
        break;
      case KeyAction::ignore:
        keys.push_back("ignore");
        break;
      case KeyAction::resize:
        keys.push_back("resize");
        break;
      case KeyAction::interrupt:
        keys.push_back("interrupt");
        break;
    }
  }
  return keys;
}

struct DecodeCase {
  const char* name;
  std::vector<KeyEvent> events;
  std::vector<std::string> keys;
};

using Keys = std::vector<std::string>;
// What a report, or Alt with a character beyond ASCII, becomes: a key with scan code 0, which is
// not the same as a bell. It must be defined before the table below, which copies it during
// initialisation.
const std::string unusable = ext(0);

// Literals are split where a hex digit follows an escape, since "\x1ba" would read as one long
// escape. Ctrl+@ is given as an event because a zero byte would end the literal. Broken UTF-8 does
// not cost one bell per byte: E0 80 AF is refused as a whole, while C0 and AF are refused one by
// one. Alt with the digit row counts up from 120 for 1 to 128 for 9, then 129 for 0.
const DecodeCase decode_cases[] = {
    {"digit", bytes("5"), {"5"}},
    {"letter", bytes("y"), {"y"}},
    {"carriage return is Enter", bytes("\r"), {"\r"}},
    {"line feed is Enter", bytes("\n"), {"\r"}},
    {"keypad Enter", {function(code_enter)}, {"\r"}},
    {"DEL is Backspace", bytes("\x7f"), {"\b"}},
    {"BS is Backspace", bytes("\b"), {"\b"}},
    {"library Backspace", {function(code_backspace)}, {"\b"}},
    {"Tab", bytes("\t"), {"\t"}},
    {"Ctrl+A stays a control character", bytes("\x01"), {"\x01"}},
    {"Ctrl+@ is scan 3", {character(0)}, {ext(3)}},
    {"Ctrl+C ends the program", bytes("\x03"), {"interrupt"}},
    {"bound function key", {function(code_home)}, {ext(71)}},
    {"Ctrl+Left", {function(code_ctrl_left)}, {ext(115)}},
    {"F10", {function(code_f10)}, {ext(68)}},
    {"unknown function key is nothing", {function(code_unknown)}, {"ignore"}},
    {"window size", {function(code_resize)}, {"resize"}},
    {"lone Esc", bytes("\x1b"), {"\x1b"}},
    {"Esc then Esc keeps the second", bytes("\x1b\x1b"), {"\x1b", "\x1b"}},
    {"Esc then a function key keeps it", {character(27), function(code_home)}, {"\x1b", ext(71)}},
    {"Esc then Ctrl+C keeps the interrupt", bytes("\x1b\x03"), {"\x1b", "interrupt"}},
    // Alt with any key that gives a character is one key: the PC's scan code
    // of that key, shifted punctuation on the same key alike.
    {"Alt+a",
     bytes("\x1b"
           "a"),
     {ext(30)}},
    {"Alt+Z",
     bytes("\x1b"
           "Z"),
     {ext(44)}},
    {"Alt+1",
     bytes("\x1b"
           "1"),
     {ext(120)}},
    {"Alt+0 and Alt+9",
     bytes("\x1b"
           "0\x1b"
           "9"),
     {ext(129), ext(128)}},
    {"Alt+! is the 1 key", bytes("\x1b!"), {ext(120)}},
    {"Alt+- and Alt+=", bytes("\x1b-\x1b="), {ext(130), ext(131)}},
    {"Alt+; Alt+, Alt+/", bytes("\x1b;\x1b,\x1b/"), {ext(39), ext(51), ext(53)}},
    {"Alt+[ alone", bytes("\x1b["), {ext(26)}},
    {"Alt+O alone", bytes("\x1bO"), {ext(24)}},
    {"Alt+Enter", bytes("\x1b\r"), {ext(28)}},
    {"Alt with a character beyond ASCII",
     bytes("\x1b\xc3\xa9"
           "5"),
     {unusable, "5"}},
    // Reports from the terminal: one unusable key each.
    {"pasted text between its marks", bytes("\x1b[200~12\x1b[201~"), {unusable, "1", "2", unusable}},
    {"old mouse report with raw bytes",
     bytes("\x1b[M \xe9\xff"
           "7"),
     {unusable, "7"}},
    {"mouse report in decimals", bytes("\x1b[<0;12;5M\x1b[<0;12;5m"), {unusable, unusable}},
    {"focus report", bytes("\x1b[I"), {unusable}},
    {"unknown function sequence",
     bytes("\x1b[57;3u"
           "x"),
     {unusable, "x"}},
    {"keypad digits in application mode", bytes("\x1bOq\x1bOy\x1bOM"), {"1", "9", "\r"}},
    {"unknown keypad sequence", bytes("\x1bOZ"), {unusable}},
    // UTF-8: what spells no character is one refused key, and the bytes
    // after it stay.
    {"e acute is 130", bytes("\xc3\xa9"), {"\x82"}},
    {"light shade is 176", bytes("\xe2\x96\x91"), {"\xb0"}},
    {"pound sign is 156", bytes("\xc2\xa3"), {"\x9c"}},
    {"euro sign has no byte", bytes("\xe2\x82\xac"), {"bell"}},
    {"a CJK character has no byte", bytes("\xe4\xb8\xad"), {"bell"}},
    {"a Latin-1 byte in UTF-8", bytes("Caf\xe9 3m"), {"C", "a", "f", "bell", " ", "3", "m"}},
    {"a continuation byte alone", bytes("\xa9x"), {"bell", "x"}},
    {"a character cut short",
     bytes("\xe2\x82"
           "7"),
     {"bell", "7"}},
    {"a character cut short by Esc",
     bytes("\xc3\x1b"
           "a"),
     {"bell", ext(30)}},
    {"an overlong slash",
     bytes("\xc0\xaf"
           "1"),
     {"bell", "bell", "1"}},
    {"an overlong three-byte form", bytes("\xe0\x80\xaf"), {"bell"}},
    {"a surrogate", bytes("\xed\xa0\x80"), {"bell"}},
    {"beyond the last code point",
     bytes("\xf4\x90\x80\x80"
           "2"),
     {"bell", "2"}},
    {"bytes that are never UTF-8",
     bytes("\xfe\xff"
           "3"),
     {"bell", "bell", "3"}},
    {"a character cut by the end of the input", bytes("\xe2\x96"), {"bell"}},
    {"nothing came", {{}}, {"ignore"}},
};

TEST(KeyDecode, EventsBecomeKeyTexts) {
  for (const DecodeCase& c : decode_cases) EXPECT_EQ(keys_of(c.events), c.keys) << c.name;
}

TEST(KeyDecode, ASingleByteCharsetGivesEachByteItsCharacter) {
  InputCharset latin1;
  // Without UTF-8 no byte waits for another: E9 alone is e acute and gives 0x82, where the same
  // text in the table above gives a bell.
  latin1.utf8 = false;
  EXPECT_EQ(keys_of(bytes("Caf\xe9 3m"), latin1), (Keys{"C", "a", "f", "\x82", " ", "3", "m"}));
  EXPECT_EQ(keys_of(bytes("\xc7\xa9\xa3"), latin1), (Keys{"\x80", "bell", "\x9c"}));  // no copyright sign
  InputCharset other = latin1;
  // Entries hold code points, so the byte goes through U+20AC, which has no console code, and ends
  // as a bell.
  other.single_bytes[0xA4] = 0x20AC;  // a locale where A4 is the euro sign
  EXPECT_EQ(keys_of(bytes("\xa4"), other), Keys{"bell"});
}

TEST(KeyDecode, EventsComeAsTheyAreAskedFor) {
  // The second half of a character and the rest of a report are read when
  // needed; nothing after the key is read.
  std::vector<KeyEvent> waiting = bytes("\xa9\x1b[201~z");
  std::size_t read = 0;
  PendingEvents pending;
  pending.events = {character(0xC3)};
  // Once the list is used up it returns a default event, which stands for nothing having come.
  pending.read_more = [&]() -> KeyEvent { return read < waiting.size() ? waiting[read++] : KeyEvent{}; };
  KeyMap map = test_map();
  EXPECT_EQ(take_key(map, {}, pending).text, "\x82");
  // C3 was queued already, so only A9 had to be fetched to complete the character.
  EXPECT_EQ(read, 1u);
  EXPECT_EQ(take_key(map, {}, pending).text, unusable);
  // The report ESC [ 2 0 1 ~ is six events, which brings the count from 1 to 7 and leaves z
  // unread.
  EXPECT_EQ(read, 7u);
  EXPECT_EQ(take_key(map, {}, pending).text, "z");
  EXPECT_TRUE(pending.events.empty());
}

TEST(KeyDecode, EveryDigitKeyGivesItsDigit) {
  // The digits come without an Esc before them; after one, the same characters become scan codes.
  for (char digit = '0'; digit <= '9'; ++digit)
    EXPECT_EQ(keys_of(bytes(std::string(1, digit))), Keys{std::string(1, digit)});
}

TEST(KeyDecode, AnyCodeGivesAtMostTwoCharacters) {
  KeyMap map = test_map();
  // Starts below zero, where no input is reported, and runs far past the byte range. Steps of 7
  // keep it quick.
  for (int code = -5; code < 0x11000; code += 7)
    for (bool is_function : {false, true}) {
      PendingEvents pending;
      // The q gives a code that needs a follower something to read, such as 198 (C6), which begins
      // a two-byte character.
      pending.events = {{code, is_function}, character('q')};
      DecodedKey key = take_key(map, {}, pending);
      // The longest text is the zero byte with its scan code.
      EXPECT_LE(key.text.size(), 2u) << code;
      // A caller may rely on the text being empty for every action other than key.
      if (key.action != KeyAction::key) {
        EXPECT_TRUE(key.text.empty()) << code;
      }
    }
}

}  // namespace

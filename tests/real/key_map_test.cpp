// Bytes as terminals send them, through the terminal library on a pseudo
// terminal with each terminal description, into key texts.
#include <gtest/gtest.h>

#include <curses.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "console/real/key_decode.h"
#include "console/real/key_map.h"

namespace {

// Sends raw bytes into a pseudo terminal, lets curses read them as a program would, and checks the
// key texts that take_key makes of them. The fixture holds the master end as the terminal and
// gives the slave end to a curses screen, then loads the key map. keys_of writes one case's bytes,
// turns wgetch results into events and decodes them until input falls silent. One test sends fixed
// sequences, the other those named by the terminal description, and both run once per terminal
// type.
std::string terminal_test_name(const ::testing::TestParamInfo<const char*>& parameter) {
  std::string name = parameter.param;
  // GoogleTest allows only letters, digits and underscores here, so xterm-256color becomes
  // xterm_256color.
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

const std::string ext(unsigned char scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// A terminal library screen on a pseudo terminal, its type given by name.
class KeyMapOnTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::setlocale(LC_CTYPE, "C.UTF-8");  // typed characters come as UTF-8
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    // Lets drain stop when nothing is left to read instead of blocking.
    fcntl(master_, F_SETFL, O_NONBLOCK);
    input_ = fdopen(slave_, "r");
    // The duplicate gives each stream a descriptor of its own, so that closing one does not close
    // the other's.
    output_ = fdopen(dup(slave_), "w");
    screen_ = newterm(GetParam(), output_, input_);
    ASSERT_NE(screen_, nullptr) << GetParam();
    set_term(screen_);
    cbreak();
    noecho();
    nonl();
    // Makes curses report a recognised sequence as one key code instead of separate bytes.
    keypad(stdscr, TRUE);
    // A lone Esc is held back this many milliseconds in case more follows, well inside the 150
    // that keys_of waits for a first event.
    set_escdelay(50);
    map_ = load_key_map();
    drain();
  }
  // Runs even when SetUp stops at a failed assertion, hence the null checks. endwin still writes
  // to the terminal, so the streams are closed after it. Closing input_ also closes slave_.
  void TearDown() override {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    if (input_ != nullptr) std::fclose(input_);
    if (output_ != nullptr) std::fclose(output_);
    close(master_);
  }
  // Throws away what curses draws. Nobody else reads the master end, and a full buffer would block
  // the next write to the screen.
  void drain() {
    char buffer[4096];
    while (read(master_, buffer, sizeof buffer) > 0) {
    }
  }
  KeyEvent next(int milliseconds) {
    wtimeout(stdscr, milliseconds);
    int c = wgetch(stdscr);
    // Bytes lie below KEY_MIN and curses key codes from it upwards. ERR is negative and falls
    // through to the default event.
    if (c >= KEY_MIN) return {c, true};
    if (c >= 0) return {c, false};
    return {};
  }
  // The key texts the bytes make, "bell" for a refused character. All the
  // bytes go in one write, as a terminal sends one key or a paste.
  std::vector<std::string> keys_of(const std::string& bytes) {
    EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    std::vector<std::string> keys;
    PendingEvents pending;
    // A zero wait is enough because all the bytes were written before decoding began.
    pending.read_more = [&] { return next(0); };
    for (;;) {
      // Events left over from the last key are decoded before new ones are read; 150 ms without
      // input ends the case.
      if (pending.events.empty()) {
        KeyEvent first = next(150);
        if (first.code < 0) break;
        pending.events.push_back(first);
      }
      DecodedKey key = take_key(map_, {}, pending);
      // Other actions, such as ignore and resize, add nothing to the list.
      if (key.action == KeyAction::key) keys.push_back(key.text);
      if (key.action == KeyAction::bell) keys.push_back("bell");
      drain();
    }
    return keys;
  }

  int master_ = -1, slave_ = -1;
  FILE* input_ = nullptr;
  FILE* output_ = nullptr;
  SCREEN* screen_ = nullptr;
  KeyMap map_;
};

struct SentCase {
  const char* key;
  std::string bytes;
  std::vector<std::string> expected;
};

// As tmux sends them, whatever the description inside it says.
const std::vector<SentCase> sent_cases = {
    {"Enter", "\r", {"\r"}},
    {"Backspace", "\x7f", {"\b"}},
    {"Tab", "\t", {"\t"}},
    {"Esc alone", "\x1b", {"\x1b"}},
    {"Home", "\x1b[1~", {ext(71)}},
    {"End", "\x1b[4~", {ext(79)}},
    {"Ins", "\x1b[2~", {ext(82)}},
    {"Del", "\x1b[3~", {ext(83)}},
    {"PgUp", "\x1b[5~", {ext(73)}},
    {"PgDn", "\x1b[6~", {ext(81)}},
    {"Up", "\x1bOA", {ext(72)}},
    {"Down", "\x1b[B", {ext(80)}},
    {"Left", "\x1bOD", {ext(75)}},
    {"Right", "\x1b[C", {ext(77)}},
    {"F1", "\x1bOP", {ext(59)}},
    {"F4", "\x1bOS", {ext(62)}},
    {"F5", "\x1b[15~", {ext(63)}},
    {"F9", "\x1b[20~", {ext(67)}},
    {"F10", "\x1b[21~", {ext(68)}},
    {"Ctrl+Left", "\x1b[1;5D", {ext(115)}},
    {"Ctrl+Right", "\x1b[1;5C", {ext(116)}},
    {"Ctrl+End", "\x1b[1;5F", {ext(117)}},
    {"Ctrl+Home", "\x1b[1;5H", {ext(119)}},
    {"Alt+a",
     "\x1b"
     "a",
     {ext(30)}},
    {"Alt+M", "\x1bM", {ext(50)}},
    {"digits typed fast", "123", {"1", "2", "3"}},
    {"Alt+7",
     "\x1b"
     "7",
     {ext(0x7E)}},
    {"Alt+-", "\x1b-", {ext(0x82)}},
    {"e acute in UTF-8", "\xc3\xa9", {"\x82"}},
    {"euro sign", "\xe2\x82\xac", {"bell"}},
    {"a Latin-1 byte among UTF-8", "Caf\xe9 dish 3m", {"C", "a", "f", "bell", " ", "d", "i", "s", "h", " ", "3", "m"}},
    {"pasted text", "\x1b[200~12\x1b[201~", {ext(0), "1", "2", ext(0)}},
    {"mouse clicks", "\x1b[<0;12;5M\x1b[<0;12;5m\x1b[M !!", {ext(0), ext(0), ext(0)}},
};

// All cases share one screen, so each must use up its own bytes before the next is sent. Arrow
// keys appear in both forms, ESC O A for Up and ESC [ B for Down.
TEST_P(KeyMapOnTerminal, KeysAsTmuxSendsThem) {
  for (const SentCase& c : sent_cases) EXPECT_EQ(keys_of(c.bytes), c.expected) << GetParam() << ": " << c.key;
}

struct DescribedKey {
  const char* capability;
  std::string expected;
};

// Whatever the description itself says these keys send decodes too.
const DescribedKey described_keys[] = {
    {"khome", ext(71)},  {"kend", ext(79)},   {"kich1", ext(82)},  {"kdch1", ext(83)},
    {"kpp", ext(73)},    {"knp", ext(81)},    {"kcuu1", ext(72)},  {"kcud1", ext(80)},
    {"kcub1", ext(75)},  {"kcuf1", ext(77)},  {"kf1", ext(59)},    {"kf10", ext(68)},
    {"kLFT5", ext(115)}, {"kRIT5", ext(116)}, {"kEND5", ext(117)}, {"kHOM5", ext(119)},
};

TEST_P(KeyMapOnTerminal, KeysAsTheDescriptionSaysTheyAreSent) {
  for (const DescribedKey& key : described_keys) {
    char* sequence = tigetstr(key.capability);
    // tigetstr gives null for a capability the description lacks and -1 for a name that is not a
    // string capability. Such keys are skipped, since not every terminal type defines them all.
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    EXPECT_EQ(keys_of(sequence), std::vector<std::string>{key.expected}) << GetParam() << ": " << key.capability;
  }
}

// Two tests with three terminal types make six runs, each with a fresh pseudo terminal and screen.
INSTANTIATE_TEST_SUITE_P(Terminals, KeyMapOnTerminal,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen-256color"), terminal_test_name);

}  // namespace

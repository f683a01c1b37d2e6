#include "console/real/key_map.h"

#include <curses.h>

#include "console/keys.h"

namespace {

struct FixedKey {
  int code;
  unsigned char scan;
};

// The library's own codes. Shifted keys give what the PC gives for them with
// Num Lock off; Find and Select are Home and End on the six-key block.
const FixedKey fixed_keys[] = {
    {KEY_HOME, scan_home},
    {KEY_UP, scan_up},
    {KEY_PPAGE, scan_page_up},
    {KEY_LEFT, scan_left},
    {KEY_RIGHT, scan_right},
    {KEY_END, scan_end},
    {KEY_DOWN, scan_down},
    {KEY_NPAGE, scan_page_down},
    {KEY_IC, scan_insert},
    {KEY_DC, scan_delete},
    {KEY_FIND, scan_home},
    {KEY_SELECT, scan_end},
    {KEY_A1, scan_home},
    {KEY_A3, scan_page_up},
    {KEY_B2, 76},
    {KEY_C1, scan_end},
    {KEY_C3, scan_page_down},
    {KEY_BTAB, 15},
    {KEY_SLEFT, scan_left},
    {KEY_SRIGHT, scan_right},
    {KEY_SHOME, scan_home},
    {KEY_SEND, scan_end},
    {KEY_SIC, scan_insert},
    {KEY_SDC, scan_delete},
    {KEY_SPREVIOUS, scan_page_up},
    {KEY_SNEXT, scan_page_down},
    {KEY_F(11), 133},
    {KEY_F(12), 134},
};

// Function keys: F1..F10, then with Shift, Ctrl and Alt, as the PC numbers
// them (59.., 84.., 94.., 104..); the library counts Shift+F1 as F13,
// Ctrl+F1 as F25 and Alt+F1 as F49.
struct FunctionRow {
  int first_library_key;
  unsigned char first_scan;
};
const FunctionRow function_rows[] = {{1, scan_f1}, {13, 84}, {25, 94}, {49, 104}};

// Extended key names of terminal descriptions.
struct NamedKey {
  const char* name;
  unsigned char scan;
};
const NamedKey named_keys[] = {
    {"kLFT5", scan_ctrl_left},
    {"kRIT5", scan_ctrl_right},
    {"kEND5", scan_ctrl_end},
    {"kHOM5", scan_ctrl_home},
};

// What xterm, tmux and screen send, for descriptions that lack an entry.
struct SentKey {
  const char* sequence;
  unsigned char scan;
};
const SentKey sent_keys[] = {
    {"\033[1;5D", scan_ctrl_left},
    {"\033[1;5C", scan_ctrl_right},
    {"\033[1;5F", scan_ctrl_end},
    {"\033[1;5H", scan_ctrl_home},
    {"\033[1~", scan_home},
    {"\033[7~", scan_home},
    {"\033[H", scan_home},
    {"\033OH", scan_home},
    {"\033[4~", scan_end},
    {"\033[8~", scan_end},
    {"\033[F", scan_end},
    {"\033OF", scan_end},
    {"\033[2~", scan_insert},
    {"\033[3~", scan_delete},
    {"\033[5~", scan_page_up},
    {"\033[6~", scan_page_down},
    {"\033[A", scan_up},
    {"\033[B", scan_down},
    {"\033[C", scan_right},
    {"\033[D", scan_left},
    {"\033OA", scan_up},
    {"\033OB", scan_down},
    {"\033OC", scan_right},
    {"\033OD", scan_left},
    {"\033OP", scan_f1},
    {"\033OQ", 60},
    {"\033OR", 61},
    {"\033OS", 62},
    {"\033[11~", scan_f1},
    {"\033[12~", 60},
    {"\033[13~", 61},
    {"\033[14~", 62},
    {"\033[15~", 63},
    {"\033[17~", 64},
    {"\033[18~", 65},
    {"\033[19~", 66},
    {"\033[20~", 67},
    {"\033[21~", scan_f10},
};

// Codes we give the sequences we teach the library: far above its own codes
// and above those it hands out for extended names.
constexpr int first_own_code = KEY_MAX + 4096;

bool is_bound(const KeyMap& map, int code) {
  for (const KeyBinding& binding : map.bindings)
    if (binding.code == code) return true;
  return false;
}

void bind(KeyMap& map, int code, unsigned char scan) {
  if (code > 0 && !is_bound(map, code)) map.bindings.push_back({code, scan});
}

}  // namespace

KeyMap load_key_map() {
  KeyMap map;
  map.resize_code = KEY_RESIZE;
  map.backspace_code = KEY_BACKSPACE;
  map.enter_code = KEY_ENTER;
  for (const FixedKey& key : fixed_keys) bind(map, key.code, key.scan);
  for (const FunctionRow& row : function_rows)
    for (int i = 0; i < 10; ++i)
      bind(map, KEY_F(row.first_library_key + i), static_cast<unsigned char>(row.first_scan + i));

  for (const NamedKey& key : named_keys) {
    char* sequence = tigetstr(key.name);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    bind(map, key_defined(sequence), key.scan);
  }

  int own_code = first_own_code;
  for (const SentKey& key : sent_keys) {
    int code = key_defined(key.sequence);
    if (code == 0) {
      // Unknown to the library: teach it. A sequence that is the start of a
      // longer one (-1) is left alone.
      if (define_key(key.sequence, own_code) == OK) code = own_code++;
    }
    bind(map, code, key.scan);
  }
  // A mouse report is left to the key decoder, which takes all its bytes as
  // one key; the library would take only its start.
  keyok(KEY_MOUSE, FALSE);
  return map;
}

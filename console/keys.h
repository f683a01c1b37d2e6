#pragma once

#include <string>

// Scan codes of the keys that produce no character; their key text is the
// character 0 followed by the scan code.
enum ScanCode : unsigned char {
  scan_f1 = 59,
  scan_f10 = 68,
  scan_home = 71,
  scan_up = 72,
  scan_page_up = 73,
  scan_left = 75,
  scan_right = 77,
  scan_end = 79,
  scan_down = 80,
  scan_page_down = 81,
  scan_insert = 82,
  scan_delete = 83,
  scan_ctrl_left = 115,
  scan_ctrl_right = 116,
  scan_ctrl_end = 117,
  scan_ctrl_home = 119,
};

inline std::string extended_key(unsigned char scan) { return std::string(1, '\0') + char(scan); }

// Key texts of the keys that produce a character.
constexpr char key_backspace = 8;
constexpr char key_tab = 9;
constexpr char key_enter = 13;
constexpr char key_escape = 27;

// Scan code of a letter key, for Alt with that letter (a..z, either case);
// 0 for anything else.
unsigned char letter_scan_code(char letter);

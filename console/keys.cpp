#include "console/keys.h"

#include <cctype>

// PC keyboard scan codes of the letter keys, a to z.
static constexpr unsigned char letter_scan_codes[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n..z
};

unsigned char letter_scan_code(char letter) {
  unsigned char lower = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(letter)));
  if (lower < 'a' || lower > 'z') return 0;
  return letter_scan_codes[lower - 'a'];
}

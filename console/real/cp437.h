#pragma once

#include <string>

// The PC character set (code page 437) and Unicode: how a cell's character is
// shown on a terminal, and which byte a typed character stands for.

// The Unicode code point that shows this character; 0 shows as a blank.
char32_t cp437_to_unicode(unsigned char character);

// The code page 437 byte of a typed code point, or -1 when it has none.
int unicode_to_cp437(char32_t code_point);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& text, char32_t code_point);

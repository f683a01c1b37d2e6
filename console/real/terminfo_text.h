#pragma once

#include <string>

// Terminal description strings as the bytes to send: filled with their
// parameters and passed through the description's own output routine, so
// that a padding mark such as "$<5>" becomes the delay the terminal wants
// (usually nothing) and never reaches the screen as text. Needs a current
// terminal description (the terminal library's, or one set up by the caller).

bool has_terminfo_bytes(const char* name);

// Empty when the terminal lacks the capability.
std::string terminfo_bytes(const char* name);
std::string terminfo_bytes(const char* name, int first, int second = 0);

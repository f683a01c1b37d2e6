#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text that reaches a terminal from data or from a command line: a name in a
// catalogue, a value typed after an option. Control characters (C0, DEL and
// C1) and bytes that are not UTF-8 are written as \xHH, so nothing read can
// move the cursor, retitle the window or reach the clipboard.

// The length of the valid UTF-8 character at text[at], 1 to 4; 0 for a byte
// that does not begin one.
std::size_t utf8_length_at(std::string_view text, std::size_t at);

// text with every control character and every stray byte as \xHH ("\x1b");
// "keep" lists the controls left as they are (a file's "\n\t").
std::string shown_text(std::string_view text, std::string_view keep = {});

// A value quoted in a message: shown_text on one line, cut after
// echo_limit characters with "…".
constexpr std::size_t echo_limit = 60;
std::string echoed(std::string_view value);

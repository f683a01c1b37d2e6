#pragma once

#include <string>

// A number with a fixed count of decimals appended to out, digit for digit as
// printf's "%.*f" writes it (the nearest, a tie to even), but never "-0.00":
// a value that rounds to zero has no sign. "nan" when it cannot be written.
void append_fixed(std::string& out, double value, int decimals);

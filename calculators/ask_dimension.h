#pragma once

#include <string_view>

#include "console/console.h"
#include "shell/patterns.h"

// One typed dimension of a foundation, asked until accept(value) holds. A
// refused value gets the refusal tone and the same prompt on the next row;
// the screen is not cleared.
template <typename Accept>
float ask_dimension(Console& con, std::string_view prompt, Accept accept) {
  for (;;) {
    const float value = read_number(con, prompt);
    if (accept(value)) return value;
    refusal_tone(con);
  }
}

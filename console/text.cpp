#include "console/text.h"

#include "console/number_format.h"

float text_to_number(std::string_view text) { return leading_number(text); }

std::string number_to_text(float value) { return plain_number_text(value); }

int text_length(std::string_view text) { return static_cast<int>(text.size()); }

std::string left_text(std::string_view text, int count) {
  if (count <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

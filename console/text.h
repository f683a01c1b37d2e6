#pragma once

#include <string>
#include <string_view>

// Texts and numbers as the screens use them; pure, no console needed.
float text_to_number(std::string_view text);  // the leading number, 0 when there is none
std::string number_to_text(float value);      // the plain number format
int text_length(std::string_view text);
std::string left_text(std::string_view text, int count);

#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Texts and numbers as the screens use them; pure, no console needed.
float text_to_number(std::string_view text);  // the leading number, 0 when there is none
std::string number_to_text(float value);      // the plain number format
int text_length(std::string_view text);
std::string left_text(std::string_view text, int count);

// Lines put together from parts, and their length, known at compile time
// where the parts are, so that a screen can check that its line fits.
std::string joined(std::span<const std::string_view> parts);
std::string joined(std::initializer_list<std::string_view> parts);
template <std::size_t count>
constexpr std::size_t joined_length(const std::array<std::string_view, count>& parts) {
  std::size_t length = 0;
  for (std::string_view part : parts) length += part.size();
  return length;
}

// The text after the blanks that centre it in a line of width characters
// (the odd blank goes after it); no blanks after it.
std::string centred_text(std::string_view text, std::size_t width);
// The text filled with blanks to width characters.
std::string padded_text(std::string_view text, std::size_t width);
// The text with its ASCII capitals made small, for comparing words in any case.
std::string lower_case(std::string_view text);
// Whether two texts are the same but for the case of their ASCII letters.
bool same_ignoring_case(std::string_view a, std::string_view b);

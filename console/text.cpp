/*
 * Small text helpers that take views and return new strings, numbers or a comparison. Lengths and
 * widths count bytes, and letter case concerns A to Z alone.
 */
#include "console/text.h"

#include "console/number_format.h"

float text_to_number(std::string_view text) { return leading_number(text); }

std::string number_to_text(float value) { return plain_number_text(value); }

int text_length(std::string_view text) { return static_cast<int>(text.size()); }

std::string left_text(std::string_view text, int count) {
  // Cast to an unsigned size, a negative count would become huge and take the whole text.
  if (count <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string joined(std::span<const std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) line += part;
  return line;
}

std::string joined(std::initializer_list<std::string_view> parts) {
  return joined(std::span<const std::string_view>(parts.begin(), parts.size()));
}

std::string centred_text(std::string_view text, std::size_t width) {
  // Three characters in a width of 10 get 7 / 2 = 3 blanks before them and none after. The
  // comparison comes first because the unsigned subtraction would wrap for text wider than the
  // width.
  std::size_t before = text.size() < width ? (width - text.size()) / 2 : 0;
  return std::string(before, ' ') + std::string(text);
}

std::string padded_text(std::string_view text, std::size_t width) {
  std::string line(text);
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

namespace {
char lower_letter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower_letter(c);
  return out;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  // Equal sizes also keep b[i] within range in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower_letter(a[i]) != lower_letter(b[i])) return false;
  return true;
}

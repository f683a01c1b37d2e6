/*
 * Checks text against the grammar by hand in unsigned_part and only then lets std::from_chars
 * convert it. The check is needed because from_chars alone would accept "inf" and "nan" and would
 * stop quietly before trailing characters.
 */
#include "text/number_grammar.h"

#include <charconv>
#include <cmath>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text after its sign, when it is digits with at most one point and at least one digit.
std::optional<std::string_view> unsigned_part(std::string_view text, bool point_allowed) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool digits = false;
  bool point = false;
  for (const char c : text) {
    if (is_digit(c)) {
      digits = true;
    } else if (c == '.' && point_allowed && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // Turns away "", "-" and ".", which pass the loop without a digit.
  if (!digits) return std::nullopt;
  return text;
}

}  // namespace

std::optional<double> parse_signed_decimal(std::string_view text) {
  const std::optional<std::string_view> digits = unsigned_part(text, true);
  if (!digits) return std::nullopt;
  double value = 0.0;
  const char* end = digits->data() + digits->size();
  const auto [stop, error] = std::from_chars(digits->data(), end, value, std::chars_format::fixed);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  // The sign was cut off before the conversion and returns here: "-0.5" is read as 0.5, then
  // negated.
  return text.front() == '-' ? -value : value;
}

std::optional<int> parse_whole_number(std::string_view text) {
  if (!unsigned_part(text, false)) return std::nullopt;
  // from_chars refuses a plus but takes a minus, so the minus stays; the lowest int can then be
  // read, although its magnitude does not fit an int.
  if (text.front() == '+') text.remove_prefix(1);
  // from_chars says so when the digits overflow an int.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

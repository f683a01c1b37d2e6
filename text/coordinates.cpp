/*
 * Reads latitudes, longitudes and declinations from text into floats, and writes such angles with
 * a hemisphere letter. The angle readers share parse_angle, which takes off the sign or letter,
 * splits at the colons and hands each part to unsigned_number; a plain decimal goes through
 * parse_signed_decimal instead. Sums are made in double and narrowed to float last, and input that
 * breaks a rule gives nullopt.
 */
#include "text/coordinates.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "console/single.h"
#include "text/fixed_decimals.h"
#include "text/number_grammar.h"

namespace {

// A number of digits with an optional point and no sign or exponent.
std::optional<double> unsigned_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  bool digits = false;
  bool point = false;
  // The scan comes before from_chars because that would also take a minus, an exponent or "inf". A
  // lone point is refused for want of a digit, while "5." and ".5" pass.
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// positive and negative: the two hemisphere letters, upper case.
std::optional<float> parse_angle(std::string_view text, char positive, char negative, double limit) {
  if (text.empty()) return std::nullopt;
  int sign = 1;
  bool signed_text = false;
  if (text.front() == '-' || text.front() == '+') {
    sign = text.front() == '-' ? -1 : 1;
    signed_text = true;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The hemisphere letters are ASCII: no locale's case table is needed for them.
  const char last = text.back() >= 'a' && text.back() <= 'z' ? static_cast<char>(text.back() - 'a' + 'A') : text.back();
  if (last == positive || last == negative) {
    // A sign and a letter together are refused: "-12S" could be read two ways.
    if (signed_text) return std::nullopt;
    sign = last == negative ? -1 : 1;
    text.remove_suffix(1);
  }
  // Degrees, minutes, seconds: at most three parts.
  constexpr double part_units[] = {1.0, 60.0, 3600.0};
  std::string_view parts[3];
  std::size_t count = 0;
  while (true) {
    // Checked before the store, so a fourth part cannot write past the array. "40:" leaves an
    // empty second part, which unsigned_number refuses.
    if (count == 3) return std::nullopt;
    const std::size_t colon = text.find(':');
    parts[count++] = text.substr(0, colon);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  double degrees = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<double> part = unsigned_number(parts[i]);
    if (!part) return std::nullopt;
    if (i > 0 && *part >= 60.0) return std::nullopt;
    // Only the last part may have a fraction ("40:30.5" but not "40.5:30").
    if (i + 1 < count && parts[i].find('.') != std::string_view::npos) return std::nullopt;
    // "40:30:36" adds up as 40 + 30 / 60 + 36 / 3600 = 40.51.
    degrees += *part / part_units[i];
  }
  // The limit itself is allowed: "90" passes as a latitude, "90:00:01" does not. The sign is put
  // on after the sum, so "-0:30" gives -0.5.
  if (degrees > limit) return std::nullopt;
  return to_single(sign * degrees);
}

// "%.4f° N" and the like: printf's digits, without its locale and parsing.
std::string degrees_text(double magnitude, int decimals, char hemisphere) {
  std::string out;
  append_fixed(out, magnitude, decimals);
  out += "\u00b0 ";
  out += hemisphere;
  return out;
}

std::string angle_text(float angle, char positive, char negative) {
  return degrees_text(std::fabs(double(angle)), 4, angle < 0.0f ? negative : positive);
}

}  // namespace

std::optional<float> parse_latitude(std::string_view text) { return parse_angle(text, 'N', 'S', 90.0); }
std::optional<float> parse_longitude(std::string_view text) { return parse_angle(text, 'E', 'W', 180.0); }

std::optional<float> parse_decimal(std::string_view text) {
  const std::optional<double> value = parse_signed_decimal(text);
  if (!value) return std::nullopt;
  const float stored = to_single(*value);
  // A finite double can lie beyond float's range, 1e39 for one, so the check comes after the
  // narrowing.
  if (!std::isfinite(stored)) return std::nullopt;
  return stored;
}

std::string latitude_text(float latitude) { return angle_text(latitude, 'N', 'S'); }
std::string longitude_text(float longitude) { return angle_text(longitude, 'E', 'W'); }

std::string declination_text(float declination_east) {
  // Below 0.005 two decimals show 0.00, so a tiny west value takes E: -0.004 gives "0.00° E" and
  // -0.006 gives "0.01° W".
  return degrees_text(std::fabs(double(declination_east)), 2,
                      declination_east < 0.0f && std::fabs(double(declination_east)) >= 0.005 ? 'W' : 'E');
}

std::optional<float> parse_declination(std::string_view text) {
  // parse_angle would read "12:30" as 12.5, so a colon is refused before the call.
  if (text.find(':') != std::string_view::npos) return std::nullopt;
  return parse_angle(text, 'E', 'W', 180.0);
}

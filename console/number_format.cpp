#include "console/number_format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace {

// A decimal value 0.d1d2...dn times 10 to the power `exponent`. No leading
// or trailing zero digits are kept; zero has no digits. The sign is kept
// apart so that a negative value rounded to nothing can still show its minus.
struct Decimal {
  bool negative = false;
  std::string digits;
  long exponent = 0;
};

void drop_trailing_zeros(Decimal& decimal) {
  while (!decimal.digits.empty() && decimal.digits.back() == '0') decimal.digits.pop_back();
  if (decimal.digits.empty()) decimal.exponent = 0;
}

// The exact decimal expansion of a finite float. Its double is the same value,
// and a float has at most 112 significant decimal digits (the smallest
// subnormals), so 120 digits after the first are always exact.
Decimal exact_decimal(float value) {
  Decimal decimal;
  decimal.negative = std::signbit(value) && value != 0.0f;
  if (value == 0.0f) return decimal;
  char buffer[160];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                     std::chars_format::scientific, 120);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e_at = text.find('e');
  decimal.digits.push_back(text[0]);
  decimal.digits.append(text.substr(2, e_at - 2));
  long power = 0;
  std::from_chars(text.data() + e_at + (text[e_at + 1] == '+' ? 2 : 1), text.data() + text.size(), power);
  decimal.exponent = power + 1;
  drop_trailing_zeros(decimal);
  return decimal;
}

// Keeps the first `keep` digits (keep may be zero or negative), halves away
// from zero: an eighth-place 5 rounds 7 digits up.
Decimal round_digits(Decimal decimal, long keep) {
  const long count = static_cast<long>(decimal.digits.size());
  if (keep >= count) return decimal;
  if (keep < 0) {
    decimal.digits.clear();
    decimal.exponent = 0;
    return decimal;
  }
  const bool up = decimal.digits[static_cast<std::size_t>(keep)] >= '5';
  decimal.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t at = decimal.digits.size();
    while (at > 0 && decimal.digits[at - 1] == '9') decimal.digits[--at] = '0';
    if (at == 0) {
      decimal.digits.insert(decimal.digits.begin(), '1');
      ++decimal.exponent;
    } else {
      ++decimal.digits[at - 1];
    }
  }
  drop_trailing_zeros(decimal);
  return decimal;
}

// Digit `index` counted from the first digit, '0' outside the stored ones.
char digit_at(const Decimal& decimal, long index) {
  if (index < 0 || index >= static_cast<long>(decimal.digits.size())) return '0';
  return decimal.digits[static_cast<std::size_t>(index)];
}

// Infinities and NaN never come from typed numbers (they are refused), but a
// computation may still produce one; they print as INF and NAN in the sign place.
std::string non_finite_text(float value) {
  if (std::isnan(value)) return " NAN";
  return value < 0 ? "-INF" : " INF";
}

std::string exponent_text(long exponent) {
  std::string text(1, exponent < 0 ? '-' : '+');
  const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (digits.size() < 2) text.push_back('0');
  return text + digits;
}

}  // namespace

std::string plain_number_text(float value) {
  if (!std::isfinite(value)) return non_finite_text(value);
  if (value == 0.0f) return " 0";  // -0 as well: it is zero
  const Decimal decimal = round_digits(exact_decimal(value), 7);
  const long count = static_cast<long>(decimal.digits.size());
  const long e = decimal.exponent;
  const long last_power = e - count;
  std::string text(1, decimal.negative ? '-' : ' ');
  if (e <= 7 && last_power >= -7) {
    if (e >= 1) {
      for (long i = 0; i < e; ++i) text.push_back(digit_at(decimal, i));
      if (count > e) {
        text.push_back('.');
        text.append(decimal.digits, static_cast<std::size_t>(e));
      }
    } else {
      text.push_back('.');
      text.append(static_cast<std::size_t>(-e), '0');
      text.append(decimal.digits);
    }
    return text;
  }
  text.push_back(decimal.digits[0]);
  if (count > 1) {
    text.push_back('.');
    text.append(decimal.digits, 1);
  }
  text.push_back('E');
  return text + exponent_text(e - 1);
}

namespace {

// The numeric field of a picture: where it stands in the template and its
// integer and decimal positions.
struct PictureField {
  std::size_t start = 0;
  std::size_t length = 0;
  long integer_positions = 0;
  long decimal_positions = 0;  // 0 also when the field has no point
};

bool is_hash(std::string_view text, std::size_t at) { return at < text.size() && text[at] == '#'; }

// The field starts at the first # (or at a point right before a #); a point
// belongs to it only when a # follows, otherwise it is a literal character.
std::optional<PictureField> find_field(std::string_view picture) {
  for (std::size_t at = 0; at < picture.size(); ++at) {
    if (picture[at] != '#' && !(picture[at] == '.' && is_hash(picture, at + 1))) continue;
    PictureField field;
    field.start = at;
    std::size_t end = at;
    while (is_hash(picture, end)) ++end;
    field.integer_positions = static_cast<long>(end - at);
    if (end < picture.size() && picture[end] == '.' && is_hash(picture, end + 1)) {
      const std::size_t point = end++;
      while (is_hash(picture, end)) ++end;
      field.decimal_positions = static_cast<long>(end - point - 1);
    }
    field.length = end - at;
    return field;
  }
  return std::nullopt;
}

// The value in exponent form inside the field, after the percent sign: sign
// place, the integer positions less one as leading mantissa digits, the point
// and decimals when the field has them, then E, sign and two or more digits.
std::string exponent_field(const Decimal& exact, const PictureField& field) {
  long leading = std::max(field.integer_positions - 1, 0L);
  if (leading + field.decimal_positions == 0) leading = 1;  // "#" alone: one digit
  const Decimal mantissa = round_digits(exact, leading + field.decimal_positions);
  std::string text(1, exact.negative ? '-' : ' ');
  for (long i = 0; i < leading; ++i) text.push_back(digit_at(mantissa, i));
  if (field.decimal_positions > 0) {
    text.push_back('.');
    for (long i = 0; i < field.decimal_positions; ++i) text.push_back(digit_at(mantissa, leading + i));
  }
  text.push_back('E');
  return text + exponent_text(mantissa.exponent - leading);
}

std::string number_field(float value, const PictureField& field) {
  if (!std::isfinite(value)) return "%" + non_finite_text(value);
  const Decimal exact = exact_decimal(value);
  const Decimal rounded = round_digits(exact, exact.exponent + field.decimal_positions);
  std::string integer_digits;
  for (long i = 0; i < rounded.exponent; ++i) integer_digits.push_back(digit_at(rounded, i));
  if (integer_digits.empty()) integer_digits = "0";
  std::string decimals;
  for (long i = 0; i < field.decimal_positions; ++i) decimals.push_back(digit_at(rounded, rounded.exponent + i));

  const std::string sign = exact.negative ? "-" : "";
  const long needed = static_cast<long>(sign.size() + integer_digits.size());
  const std::string fraction = field.decimal_positions > 0 ? "." + decimals : "";
  if (needed <= field.integer_positions)
    return std::string(static_cast<std::size_t>(field.integer_positions - needed), ' ') + sign + integer_digits +
           fraction;
  if (needed - field.integer_positions <= 4) return "%" + sign + integer_digits + fraction;
  return "%" + exponent_field(exact, field);
}

}  // namespace

std::optional<std::string> picture_text(std::string_view picture, float value) {
  const std::optional<PictureField> field = find_field(picture);
  if (!field) return std::nullopt;
  // Every character outside the field is literal and follows the field in order.
  std::string text = number_field(value, *field);
  text.append(picture.substr(0, field->start));
  text.append(picture.substr(field->start + field->length));
  return text;
}

namespace {

// A number found in a text: where it ends and its value, or that it lies
// beyond the single-precision range.
struct ScannedNumber {
  std::size_t end = 0;  // just after its last character
  float value = 0.0f;   // +-FLT_MAX when too large
  bool too_large = false;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hexadecimal digits to the nearest float; empty when beyond the range.
std::optional<float> hex_digits_value(std::string_view hex) {
  float value = 0.0f;
  const auto result = std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

// &H followed by hex digits or &O followed by octal digits: an integer.
std::optional<ScannedNumber> scan_radix_number(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || text[at] != '&') return std::nullopt;
  const char radix = text[at + 1];
  const bool hex = radix == 'H' || radix == 'h';
  const bool octal = radix == 'O' || radix == 'o';
  if (!hex && !octal) return std::nullopt;
  std::size_t end = at + 2;
  std::string bits;  // octal digits as binary, for an exact conversion
  std::string hex_digits;
  while (end < text.size()) {
    const int digit = hex_value(text[end]);
    if (digit < 0 || (octal && digit > 7)) break;
    if (hex) {
      hex_digits.push_back(text[end]);
    } else {
      for (int bit = 2; bit >= 0; --bit) bits.push_back(((digit >> bit) & 1) ? '1' : '0');
    }
    ++end;
  }
  if (end == at + 2) return std::nullopt;
  if (octal) {
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    for (std::size_t i = 0; i < bits.size(); i += 4) {
      const int nibble = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
      hex_digits.push_back("0123456789ABCDEF"[nibble]);
    }
  }
  ScannedNumber number;
  number.end = end;
  const std::optional<float> value = hex_digits_value(hex_digits);
  number.too_large = !value;
  number.value = value.value_or(FLT_MAX);
  return number;
}

// Sign, digits with an optional point, optional exponent (E or D, optional
// sign, digits); blanks between any of these characters are ignored.
std::optional<ScannedNumber> scan_decimal_number(std::string_view text, std::size_t at) {
  std::size_t next = at;
  bool negative = false;
  if (next < text.size() && (text[next] == '+' || text[next] == '-')) {
    negative = text[next] == '-';
    next = skip_blanks(text, next + 1);
  }
  std::string integer_digits;
  std::string fraction_digits;
  bool point = false;
  std::size_t end = 0;
  while (next < text.size()) {
    const char c = text[next];
    if (is_digit(c)) {
      (point ? fraction_digits : integer_digits).push_back(c);
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    end = ++next;
    next = skip_blanks(text, next);
  }
  if (integer_digits.empty() && fraction_digits.empty()) return std::nullopt;

  // The exponent counts only when at least one digit follows its letter.
  long exponent = 0;
  if (next < text.size() && (text[next] == 'E' || text[next] == 'e' || text[next] == 'D' || text[next] == 'd')) {
    std::size_t probe = skip_blanks(text, next + 1);
    bool exponent_negative = false;
    if (probe < text.size() && (text[probe] == '+' || text[probe] == '-')) {
      exponent_negative = text[probe] == '-';
      probe = skip_blanks(text, probe + 1);
    }
    bool any_digit = false;
    long magnitude = 0;
    while (probe < text.size() && is_digit(text[probe])) {
      any_digit = true;
      magnitude = std::min(magnitude * 10 + (text[probe] - '0'), 100'000'000L);  // far past any float
      end = ++probe;
      probe = skip_blanks(text, probe);
    }
    if (any_digit) exponent = exponent_negative ? -magnitude : magnitude;
  }

  ScannedNumber number;
  number.end = end;
  const std::size_t first_nonzero = integer_digits.find_first_not_of('0');
  const std::size_t first_nonzero_fraction = fraction_digits.find_first_not_of('0');
  if (first_nonzero == std::string::npos && first_nonzero_fraction == std::string::npos) return number;
  std::string cleaned = integer_digits.empty() ? "0" : integer_digits;
  cleaned += "." + fraction_digits + "e" + std::to_string(exponent);
  float value = 0.0f;
  const auto result = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way; it is too large when its leading digit stands
    // before the point, otherwise it is too small and reads as 0.
    const long magnitude = first_nonzero != std::string::npos
                               ? static_cast<long>(integer_digits.size() - first_nonzero) + exponent
                               : exponent - static_cast<long>(first_nonzero_fraction);
    number.too_large = magnitude > 0;
    value = number.too_large ? FLT_MAX : 0.0f;
  } else if (result.ec != std::errc()) {
    value = 0.0f;
  }
  if (value == 0.0f) negative = false;  // a typed -0 is plain 0
  number.value = negative ? -value : value;
  return number;
}

std::optional<ScannedNumber> scan_number(std::string_view text, std::size_t at) {
  if (std::optional<ScannedNumber> radix = scan_radix_number(text, at)) return radix;
  return scan_decimal_number(text, at);
}

}  // namespace

float leading_number(std::string_view text) {
  const std::optional<ScannedNumber> number = scan_number(text, skip_blanks(text, 0));
  // A number beyond the range saturates at the largest float of its sign.
  return number ? number->value : 0.0f;
}

std::optional<float> parse_number_line(std::string_view line) {
  const std::size_t start = skip_blanks(line, 0);
  if (start == line.size()) return 0.0f;
  const std::optional<ScannedNumber> number = scan_number(line, start);
  if (!number || number->too_large) return std::nullopt;
  if (skip_blanks(line, number->end) != line.size()) return std::nullopt;
  return number->value;
}

std::optional<std::string> parse_text_line(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t start = 0;
  while (start < line.size() && blank(line[start])) ++start;
  const std::string_view rest = line.substr(start);
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return std::string(rest.substr(1));
    const std::string_view after = rest.substr(close + 1);
    if (!std::all_of(after.begin(), after.end(), blank)) return std::nullopt;
    return std::string(rest.substr(1, close - 1));
  }
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  std::size_t end = rest.size();
  while (end > 0 && blank(rest[end - 1])) --end;
  return std::string(rest.substr(0, end));
}

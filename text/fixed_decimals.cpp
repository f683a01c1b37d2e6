#include "text/fixed_decimals.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

constexpr int most_decimals = 9;

// The answers' usual numbers without the general formatter: a magnitude from
// 2^-7 to below 1e9 is m * 2^-shift with shift 23 to 60, so the fraction's
// digits come exactly out of 64 bits, one decimal at a time, and what is left
// rounds the last one. count: the value in units of 10^-decimals; false out
// of that range.
bool rounded_count(double magnitude, int decimals, std::uint64_t& count) {
  if (decimals < 0 || decimals > most_decimals || !(magnitude < 1e9)) return false;
  if (magnitude == 0.0) {
    count = 0;
    return true;
  }
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int shift = 1075 - int(bits >> 52);
  if (shift > 60) return false;
  const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  const std::uint64_t below = (std::uint64_t(1) << shift) - 1;
  std::uint64_t fraction = mantissa & below;
  count = mantissa >> shift;
  for (int d = 0; d < decimals; ++d) {
    fraction *= 10;
    count = count * 10 + (fraction >> shift);
    fraction &= below;
  }
  const std::uint64_t half = std::uint64_t(1) << (shift - 1);
  if (fraction > half || (fraction == half && (count & 1) != 0)) ++count;
  return true;
}

}  // namespace

void append_fixed(std::string& out, double value, int decimals) {
  std::uint64_t count = 0;
  if (rounded_count(std::fabs(value), decimals, count)) {
    const bool negative = value < 0.0 && count > 0;
    char digits[32];
    char* at = digits + sizeof digits;
    for (int d = 0; d < decimals; ++d, count /= 10) *--at = char('0' + count % 10);
    if (decimals > 0) *--at = '.';
    do {
      *--at = char('0' + count % 10);
      count /= 10;
    } while (count > 0);
    if (negative) *--at = '-';
    out.append(at, digits + sizeof digits);
    return;
  }
  // Room for the 309 digits of the largest double and the decimals.
  char text[512];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) {
    out += "nan";
    return;
  }
  std::string_view written(text, std::size_t(end - text));
  if (written.front() == '-' && written.find_first_not_of("-0.") == std::string_view::npos) written.remove_prefix(1);
  out += written;
}

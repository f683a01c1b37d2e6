// Typed lines as the user may type them: the number and text parsers, the
// menu-key conversion, and the picture format over any template and any
// float bit pattern.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/number_format.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool close_enough(float printed, float parsed) {
  // The plain format keeps 7 significant digits: reading it back lands
  // within a few units of the 7th digit.
  return std::fabs(static_cast<double>(printed) - parsed) <= 1e-6 * std::fabs(static_cast<double>(printed)) + 1e-37;
}

void check_line(std::string_view line) {
  const float leading = leading_number(line);
  const std::optional<float> number = parse_number_line(line);
  if (number) {
    fuzz_check(std::isfinite(*number), "an accepted number is finite");
    // A whole-line number is also the longest number the line starts with.
    fuzz_check(leading == *number || (std::isnan(leading) && std::isnan(*number)),
               "leading_number agrees with an accepted line");
    // What the program prints must read back when typed.
    const std::string printed = plain_number_text(*number);
    const std::optional<float> again = parse_number_line(printed);
    fuzz_check(again.has_value(), "the plain format of a number is a valid typed line");
    fuzz_check(close_enough(*number, *again), "the plain format reads back to the same number");
  }
  const std::optional<std::string> text = parse_text_line(line);
  if (text) {
    fuzz_check(text->size() <= line.size(), "a typed text is never longer than its line");
    const bool quoted = line.find('"') != std::string_view::npos;
    if (!quoted) fuzz_check(text->find(',') == std::string::npos, "an unquoted text has no comma");
  }
}

void check_picture(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  float value;
  std::memcpy(&value, data, sizeof value);
  const std::string_view picture(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::optional<std::string> text = picture_text(picture, value);
  const bool has_field = picture.find('#') != std::string_view::npos;
  if (!has_field) return;
  fuzz_check(text.has_value() || !std::isfinite(value), "a template with a # field formats every finite number");
  if (text) fuzz_check(!text->empty(), "a formatted number is never empty");
  if (std::isfinite(value)) (void)plain_number_text(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_line(std::string_view(reinterpret_cast<const char*>(data), size));
  check_picture(data, size);
  return 0;
}

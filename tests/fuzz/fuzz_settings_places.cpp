// The user's files: the settings file and the state files' place rows, read
// as any bytes may come; and the place-name matcher on any text. The row
// reader is held to the row pattern it replaced.
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "locfind/place_match.h"
#include "locfind/state_file.h"
#include "settings/settings_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void check_settings(std::string_view text) {
  const SettingsReading reading = read_settings(text);
  if (!reading.problem) return;
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  fuzz_check(reading.problem->line >= 1 && std::size_t(reading.problem->line) <= lines,
             "a problem names a line of the file");
  for (char c : settings_problem_text("f", *reading.problem)) {
    fuzz_check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a message holds no control character");
  }
}

const std::regex row_pattern(
    R"(^(\S.*?)\s+(\d{1,2})\s+(\d{1,2})\s+(\d{1,2})\s+([NS])\s+(\d{1,3})\s+(\d{1,2})\s+(\d{1,2})\s+([EW])(?:\s+(.*?))?\s*$)");

// One line: the reader finds a row exactly where the pattern does, with the
// same name and county. Long lines are left out: the pattern's backtracking
// is what the reader replaced.
void check_row(std::string_view line) {
  if (line.size() > 200 || line.find('\n') != std::string_view::npos) return;
  std::string text(line);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  std::smatch match;
  const bool matched = std::regex_match(text, match, row_pattern);
  const std::vector<locfind::PlaceRow> rows = locfind::read_place_rows(line);
  fuzz_check(rows.size() == (matched ? 1u : 0u), "a row is read where the row pattern matches");
  if (!matched) return;
  fuzz_check(rows[0].name == match[1].str(), "the same name as the row pattern");
  fuzz_check(rows[0].county == match[10].str(), "the same county as the row pattern");
  fuzz_check(rows[0].latitude_side == match[5].str()[0] && rows[0].longitude_side == match[9].str()[0],
             "the same hemispheres as the row pattern");
}

void check_names(std::string_view text) {
  const std::string letters = locfind::place_letters(text);
  fuzz_check(locfind::place_letters(letters) == letters, "folded letters fold to themselves");
  for (char c : letters)
    fuzz_check((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ', "letters, digits, blanks");
  if (!letters.empty()) fuzz_check(locfind::place_name_holds(text, text), "a name holds itself");
  (void)locfind::find_state_number(text);
  (void)locfind::place_key(locfind::utf8_from_cp437(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_settings(text);
  check_row(text);
  check_names(text);
  (void)locfind::read_place_rows(text);
  return 0;
}

/*
 * Cuts a text into trimmed lines and lines into fields by moving string views forward. No
 * characters are copied, so the text must outlive every line and field taken from it. The number
 * reader is built on the field cutter, and the degree count runs last, over filled tables.
 */
#include "geomag/model_reading.h"

#include <charconv>
#include <cmath>

#include "geomag/field_model.h"
#include "geomag/harmonic_slots.h"

bool next_line(TextLines& lines, std::string_view& line) {
  if (lines.rest.empty()) return false;
  const auto newline = lines.rest.find('\n');
  line = lines.rest.substr(0, newline);
  // A last line without a newline is still returned; a newline at the very end adds no further
  // empty line.
  lines.rest.remove_prefix(newline == std::string_view::npos ? lines.rest.size() : newline + 1);
  ++lines.number;
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    // A blank line counts and is handed out empty, which keeps the line numbers in messages right.
    line = {};
    return true;
  }
  line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
  return true;
}

bool next_field(std::string_view& line, std::string_view& field) {
  const auto start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  const auto end = line.find_first_of(" \t");
  field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return true;
}

bool read_numbers(std::string_view line, std::vector<double>& numbers) {
  numbers.clear();
  std::string_view field;
  while (next_field(line, field)) {
    // std::from_chars takes a minus sign but no plus.
    if (field.front() == '+') field.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Checking the end refuses "12abc"; the finite test refuses "inf" and "nan", which from_chars
    // accepts.
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) return false;
    numbers.push_back(value);
  }
  return true;
}

// The bound comes before any cast to int, which would be undefined for a value out of range.
bool whole_number(double value) { return value == std::floor(value) && std::fabs(value) < 1e6; }

std::string at_line(int number, const std::string& what) { return "line " + std::to_string(number) + ": " + what; }

std::string coefficient_name(int n, int m) {
  return (m >= 0 ? "g(" : "h(") + std::to_string(n) + "," + std::to_string(m >= 0 ? m : -m) + ")";
}

void note_column_degrees(int min_degree, int max_degree, ModelTables& tables) {
  const std::size_t columns = tables.years.size();
  const std::size_t slots = harmonic_slot(max_degree, max_degree) + 1;
  tables.column_degree.assign(columns, 0);
  for (std::size_t c = 0; c < columns; ++c) {
    for (int n = min_degree; n <= max_degree; ++n) {
      for (int m = 0; m <= n; ++m) {
        const std::size_t at = c * slots + harmonic_slot(n, m);
        // Degrees rise, so the last write is the highest one with a nonzero coefficient: 10 if 11
        // to 13 hold only zeros. A column of zeros stays at 0.
        if (tables.g[at] != 0.0 || tables.h[at] != 0.0) tables.column_degree[c] = n;
      }
    }
  }
}

/*
 * Reads an SHC text in one forward pass: header, column dates, coefficient rows. The stages share
 * one reader, which holds the place in the text and a number buffer that each line overwrites, so
 * their order is fixed. The header gives the degrees and the column count that the later stages
 * check against, and the dates give the row stage its table sizes. The first stage to return an
 * error stops the rest, and only a complete set of tables is handed to the model.
 */
#include <memory>
#include <string>

#include "geomag/harmonic_slots.h"
#include "geomag/model_reading.h"
#include "geomag/model_text.h"

// Each stage returns its error, empty when it read its part.
namespace {

// The lines of an SHC text with the model's name taken from its first comment.
struct ShcReader {
  TextLines lines;
  std::string name;
  std::string_view line;        // the line last taken
  std::vector<double> numbers;  // of the line last read as numbers
};

// The next line that is neither blank nor a comment.
bool next_data_line(ShcReader& reader) {
  while (next_line(reader.lines, reader.line)) {
    if (reader.line.empty()) continue;
    if (reader.line.front() != '#') return true;
    // The first comment with words in it gives the name; a bare "#" leaves it empty, so the next
    // comment is tried. Later comments are skipped.
    if (reader.name.empty()) {
      const std::string_view text = reader.line.substr(1);
      const auto first = text.find_first_not_of(" \t");
      if (first != std::string_view::npos) reader.name = std::string(text.substr(first));
    }
  }
  return false;
}

struct ShcHeader {
  int columns = 0;
  bool has_span = false;
  double first = 0.0, last = 0.0;  // the span it states, when it does
  // Kept because the span can be compared only after the dates are read, and a mismatch is
  // reported against the header.
  int line = 0;
};

std::string read_header(ShcReader& reader, FieldModel& model, ShcHeader& header) {
  if (!next_data_line(reader)) return "no header line (minimum degree, maximum degree, columns, spline order, step)";
  header.line = reader.lines.number;
  std::vector<double>& numbers = reader.numbers;
  // Seven numbers are the five plus the first and last date of the span.
  if (!read_numbers(reader.line, numbers) || (numbers.size() != 5 && numbers.size() != 7)) {
    return at_line(header.line, "the header needs 5 or 7 numbers");
  }
  // Must pass before the casts to int below.
  for (int k = 0; k < 5; ++k) {
    if (!whole_number(numbers[static_cast<std::size_t>(k)])) {
      return at_line(header.line, "the header's first five numbers must be whole");
    }
  }
  model.min_degree = static_cast<int>(numbers[0]);
  model.max_degree = static_cast<int>(numbers[1]);
  header.columns = static_cast<int>(numbers[2]);
  const int spline_order = static_cast<int>(numbers[3]);
  header.has_span = numbers.size() == 7;
  if (header.has_span) {
    header.first = numbers[5];
    header.last = numbers[6];
  }
  // The upper limit matters beyond this parser: arrays elsewhere are sized by max_model_degree.
  if (model.min_degree < 1 || model.max_degree < model.min_degree || model.max_degree > max_model_degree) {
    return at_line(header.line, "degrees " + std::to_string(model.min_degree) + " to " +
                                    std::to_string(model.max_degree) + " are not within 1 to " +
                                    std::to_string(max_model_degree));
  }
  // Linear change needs two dates to run between; the upper bound also limits the size of the
  // tables allocated later.
  if (header.columns < 2 || header.columns > 1000) {
    return at_line(header.line, "a model needs 2 to 1000 columns of dates");
  }
  if (spline_order != 2) {
    return at_line(header.line, "spline order " + std::to_string(spline_order) + " is not linear (2)");
  }
  return {};
}

std::string read_dates(ShcReader& reader, const ShcHeader& header, ModelTables& tables) {
  if (!next_data_line(reader)) return "no line of column dates";
  std::vector<double>& numbers = reader.numbers;
  if (!read_numbers(reader.line, numbers) || numbers.size() != static_cast<std::size_t>(header.columns)) {
    return at_line(reader.lines.number, "expected " + std::to_string(header.columns) + " column dates");
  }
  for (std::size_t k = 1; k < numbers.size(); ++k) {
    // Equal dates fail as well, so no interval between neighbouring columns has zero length.
    if (!(numbers[k] > numbers[k - 1])) return at_line(reader.lines.number, "the column dates must rise");
  }
  // Exact comparison works because both sides are read by the same routine: "1900" and "1900.0"
  // give the same double.
  if (header.has_span && (header.first != numbers.front() || header.last != numbers.back())) {
    return at_line(header.line, "the header's span does not match the column dates");
  }
  // A copy, since the row stage reuses the buffer.
  tables.years = numbers;
  return {};
}

// One row `n m v1 ... vN` for every coefficient of the header's degrees, each once.
std::string read_rows(ShcReader& reader, const FieldModel& model, ModelTables& tables) {
  const std::size_t columns = tables.years.size();
  // One column's slots stand together. For degree 13 there are 13 * 14 / 2 + 13 + 1 = 105, so
  // g(1,0) of the third column is at 2 * 105 + 1 = 211.
  const std::size_t slots = harmonic_slot(model.max_degree, model.max_degree) + 1;
  tables.g.assign(slots * columns, 0.0);
  tables.h.assign(slots * columns, 0.0);
  // The first half marks g, the second half h.
  std::vector<bool> seen(2 * slots, false);
  int expected_rows = 0;
  // Degree n has n + 1 values of g and n of h; degrees 1 to 13 make 195 rows.
  for (int n = model.min_degree; n <= model.max_degree; ++n) expected_rows += 2 * n + 1;
  std::vector<double>& numbers = reader.numbers;
  for (int row = 0; row < expected_rows; ++row) {
    if (!next_data_line(reader)) {
      return "the coefficients end after " + std::to_string(row) + " of " + std::to_string(expected_rows) + " rows";
    }
    const int at = reader.lines.number;
    if (!read_numbers(reader.line, numbers) || numbers.size() != columns + 2) {
      return at_line(at, "expected n, m and " + std::to_string(columns) + " numbers");
    }
    if (!whole_number(numbers[0]) || !whole_number(numbers[1])) return at_line(at, "n and m must be whole");
    const int n = static_cast<int>(numbers[0]);
    const int m = static_cast<int>(numbers[1]);
    if (n < model.min_degree || n > model.max_degree || m > n || -m > n) {
      return at_line(at, "n " + std::to_string(n) + ", m " + std::to_string(m) + " is outside the model");
    }
    // A negative m marks an h coefficient: the row "2 -1" is h(2,1), slot 2 * 3 / 2 + 1 = 4. Rows
    // may come in any order.
    const std::size_t slot = harmonic_slot(n, m >= 0 ? m : -m);
    const std::size_t seen_at = slot + (m >= 0 ? 0 : slots);
    if (seen[seen_at]) return at_line(at, coefficient_name(n, m) + " is given twice");
    seen[seen_at] = true;
    std::vector<double>& target = m >= 0 ? tables.g : tables.h;
    for (std::size_t c = 0; c < columns; ++c) target[c * slots + slot] = numbers[2 + c];
  }
  // With the count exact, duplicates refused and every n, m in range, no coefficient can be
  // missing. Comments and blank lines may still follow.
  if (next_data_line(reader)) return at_line(reader.lines.number, "more rows than the header's degrees hold");
  return {};
}

}  // namespace

ParsedModel parse_shc_model(std::string_view text) {
  ParsedModel parsed;
  ShcReader reader{{text}, {}, {}, {}};
  ShcHeader header;
  auto tables = std::make_shared<ModelTables>();
  parsed.error = read_header(reader, parsed.model, header);
  if (parsed.error.empty()) parsed.error = read_dates(reader, header, *tables);
  if (parsed.error.empty()) parsed.error = read_rows(reader, parsed.model, *tables);
  if (!parsed.error.empty()) {
    // The header stage may have set the degrees already, so the half-filled model is replaced by
    // an empty one.
    parsed.model = FieldModel{};
    return parsed;
  }
  // Has to come before the tables are moved away in the next step.
  note_column_degrees(parsed.model.min_degree, parsed.model.max_degree, *tables);
  adopt_tables(parsed.model, std::move(tables));
  parsed.model.name = reader.name.empty() ? "SHC model" : reader.name;
  return parsed;
}

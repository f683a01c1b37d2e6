/*
 * Reads a geomagnetic model from text, either in the COF layout itself or by passing the text on
 * to the SHC reader. A COF text goes through three stages in a fixed order: header, rows, columns;
 * the first two share one line cursor. The first error stops the later stages and is returned with
 * an empty model. Otherwise the rows become two coefficient columns in shared tables.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "geomag/harmonic_slots.h"
#include "geomag/model_reading.h"
#include "geomag/model_text.h"

// Each stage returns its error, empty when it read its part.
namespace {

constexpr double cof_span_years = 5.0;  // a COF model holds from its epoch for five years

struct CofRow {
  int n, m;
  double g, h, g_rate, h_rate;
};

// Fewer than four 9s do not close the table. The length test also keeps an empty line, which holds
// no other character either, from counting as one.
bool is_end_marker(std::string_view line) { return line.size() >= 4 && line.find_first_not_of('9') == line.npos; }

bool next_filled_line(TextLines& lines, std::string_view& line) {
  while (next_line(lines, line)) {
    if (!line.empty()) return true;
  }
  return false;
}

// `epoch name [release date]`
std::string read_header(TextLines& lines, FieldModel& model, double& epoch) {
  std::string_view line;
  if (!next_filled_line(lines, line)) return "no header line (epoch, model name, release date)";
  std::string_view field;
  std::vector<double> number;
  if (!next_field(line, field) || !read_numbers(field, number) || number.size() != 1 || number[0] < 1000.0 ||
      number[0] > 3000.0) {
    return at_line(lines.number, "the header must begin with the epoch, a year");
  }
  epoch = number[0];
  if (!next_field(line, field)) return at_line(lines.number, "the header names no model after the epoch");
  model.name = std::string(field);
  return {};
}

// Rows `n m g h g-rate h-rate` up to the line of 9s or the end of the text.
std::string read_rows(TextLines& lines, std::vector<CofRow>& rows) {
  std::string_view line;
  std::vector<double> numbers;
  while (next_filled_line(lines, line)) {
    if (is_end_marker(line)) {
      while (next_filled_line(lines, line)) {
        if (!is_end_marker(line)) return at_line(lines.number, "text after the closing line of 9s");
      }
      break;
    }
    if (!read_numbers(line, numbers) || numbers.size() != 6) {
      return at_line(lines.number, "expected n, m, g, h and their changes a year");
    }
    // Checked before the casts, which would cut 2.5 down to 2 and file the row under another
    // degree.
    if (!whole_number(numbers[0]) || !whole_number(numbers[1])) return at_line(lines.number, "n and m must be whole");
    const int n = static_cast<int>(numbers[0]);
    const int m = static_cast<int>(numbers[1]);
    if (n < 1 || n > max_model_degree || m < 0 || m > n) {
      return at_line(lines.number, "n " + std::to_string(n) + ", m " + std::to_string(m) +
                                       " is not a coefficient of degree 1 to " + std::to_string(max_model_degree));
    }
    // fill_columns only counts the rows, so a repeated pair could hide a missing one: (1, 0) given
    // twice makes up the two rows that degree 1 needs.
    for (const CofRow& row : rows) {
      if (row.n == n && row.m == m)
        return at_line(lines.number, "n " + std::to_string(n) + ", m " + std::to_string(m) + " is given twice");
    }
    rows.push_back({n, m, numbers[2], numbers[3], numbers[4], numbers[5]});
  }
  if (rows.empty()) return "no coefficients after the header";
  return {};
}

// Two columns, the epoch and five years on, every degree up to the highest given whole.
std::string fill_columns(const std::vector<CofRow>& rows, double epoch, FieldModel& model, ModelTables& tables) {
  model.min_degree = 1;
  model.max_degree = 0;
  for (const CofRow& row : rows) model.max_degree = std::max(model.max_degree, row.n);
  // Slot 0 belongs to degree 0, which has no row: degree 12 gives 12 * 13 / 2 + 12 + 1 = 91 slots
  // and needs 90 rows.
  const std::size_t slots = harmonic_slot(model.max_degree, model.max_degree) + 1;
  if (rows.size() != slots - 1) {
    return "degrees 1 to " + std::to_string(model.max_degree) + " need " + std::to_string(slots - 1) +
           " rows of coefficients, the text has " + std::to_string(rows.size());
  }
  tables.years = {epoch, epoch + cof_span_years};
  tables.g.assign(2 * slots, 0.0);
  tables.h.assign(2 * slots, 0.0);
  for (const CofRow& row : rows) {
    const std::size_t k = harmonic_slot(row.n, row.m);
    tables.g[k] = row.g;
    tables.h[k] = row.h;
    // The second column is the first moved on by the yearly change: 100 with a rate of -2 becomes
    // 90, and the slope between the two columns gives -2 a year back.
    tables.g[slots + k] = row.g + cof_span_years * row.g_rate;
    tables.h[slots + k] = row.h + cof_span_years * row.h_rate;
  }
  return {};
}

}  // namespace

ParsedModel parse_cof_model(std::string_view text) {
  ParsedModel parsed;
  TextLines lines{text};
  double epoch = 0.0;
  std::vector<CofRow> rows;
  parsed.error = read_header(lines, parsed.model, epoch);
  if (parsed.error.empty()) parsed.error = read_rows(lines, rows);
  auto tables = std::make_shared<ModelTables>();
  if (parsed.error.empty()) parsed.error = fill_columns(rows, epoch, parsed.model, *tables);
  if (!parsed.error.empty()) {
    // The stages may already have set the name or the degrees; a failed parse hands none of that
    // back.
    parsed.model = FieldModel{};
    return parsed;
  }
  // Comes before adopt_tables, which takes spans of the vectors as they then stand.
  note_column_degrees(parsed.model.min_degree, parsed.model.max_degree, *tables);
  adopt_tables(parsed.model, std::move(tables));
  return parsed;
}

ParsedModel parse_model_text(std::string_view text) {
  // An SHC text's first line of data is all numbers; a COF header names its model.
  TextLines lines{text};
  std::string_view line;
  while (next_line(lines, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::string_view field;
    next_field(line, field);
    std::vector<double> numbers;
    // A second field that is not a number means COF, as in `2025.0 NAME`; a line with a single
    // field goes to the SHC reader.
    if (next_field(line, field) && !read_numbers(field, numbers)) return parse_cof_model(text);
    break;
  }
  return parse_shc_model(text);
}

#include "geomag/field_model.h"

#include <charconv>
#include <cmath>
#include <string>

#include "geomag/harmonic_slots.h"

namespace {

struct Lines {
  std::string_view rest;
  int number = 0;  // of the line last taken, from 1
};

// The next line, '\r' and surrounding blanks trimmed; false at the end.
bool next_line(Lines& lines, std::string_view& line) {
  if (lines.rest.empty()) return false;
  const auto newline = lines.rest.find('\n');
  line = lines.rest.substr(0, newline);
  lines.rest.remove_prefix(newline == std::string_view::npos ? lines.rest.size() : newline + 1);
  ++lines.number;
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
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

// Every field of the line as a number; false when one is not a number.
bool read_numbers(std::string_view line, std::vector<double>& numbers) {
  numbers.clear();
  std::string_view field;
  while (next_field(line, field)) {
    if (field.front() == '+') field.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) return false;
    numbers.push_back(value);
  }
  return true;
}

bool whole(double value) { return value == std::floor(value) && std::fabs(value) < 1e6; }

std::string at_line(int number, const std::string& what) { return "line " + std::to_string(number) + ": " + what; }

std::string coefficient_name(int n, int m) {
  return (m >= 0 ? "g(" : "h(") + std::to_string(n) + "," + std::to_string(m >= 0 ? m : -m) + ")";
}

}  // namespace

std::optional<FieldModel> parse_shc_model(std::string_view text, std::string& error) {
  FieldModel model;
  Lines lines{text};
  std::string_view line;
  std::vector<double> numbers;
  bool named = false;

  // The next line that is neither blank nor a comment; the first comment names the model.
  const auto next_data_line = [&]() {
    while (next_line(lines, line)) {
      if (line.empty()) continue;
      if (line.front() == '#') {
        if (!named) {
          std::string_view name = line.substr(1);
          const auto first = name.find_first_not_of(" \t");
          model.name = first == std::string_view::npos ? "" : std::string(name.substr(first));
          named = !model.name.empty();
        }
        continue;
      }
      return true;
    }
    return false;
  };

  if (!next_data_line()) {
    error = "no header line (minimum degree, maximum degree, columns, spline order, step)";
    return std::nullopt;
  }
  const int header_line = lines.number;
  if (!read_numbers(line, numbers) || (numbers.size() != 5 && numbers.size() != 7)) {
    error = at_line(header_line, "the header needs 5 or 7 numbers");
    return std::nullopt;
  }
  for (int k = 0; k < 5; ++k) {
    if (!whole(numbers[k])) {
      error = at_line(header_line, "the header's first five numbers must be whole");
      return std::nullopt;
    }
  }
  model.min_degree = static_cast<int>(numbers[0]);
  model.max_degree = static_cast<int>(numbers[1]);
  const int columns = static_cast<int>(numbers[2]);
  const int spline_order = static_cast<int>(numbers[3]);
  const bool has_span = numbers.size() == 7;
  const double stated_first = has_span ? numbers[5] : 0.0;
  const double stated_last = has_span ? numbers[6] : 0.0;
  if (model.min_degree < 1 || model.max_degree < model.min_degree || model.max_degree > max_model_degree) {
    error =
        at_line(header_line, "degrees " + std::to_string(model.min_degree) + " to " + std::to_string(model.max_degree) +
                                 " are not within 1 to " + std::to_string(max_model_degree));
    return std::nullopt;
  }
  if (columns < 2 || columns > 1000) {
    error = at_line(header_line, "a model needs 2 to 1000 columns of dates");
    return std::nullopt;
  }
  if (spline_order != 2) {
    error = at_line(header_line, "spline order " + std::to_string(spline_order) + " is not linear (2)");
    return std::nullopt;
  }

  if (!next_data_line()) {
    error = "no line of column dates";
    return std::nullopt;
  }
  if (!read_numbers(line, numbers) || numbers.size() != static_cast<std::size_t>(columns)) {
    error = at_line(lines.number, "expected " + std::to_string(columns) + " column dates");
    return std::nullopt;
  }
  for (std::size_t k = 1; k < numbers.size(); ++k) {
    if (!(numbers[k] > numbers[k - 1])) {
      error = at_line(lines.number, "the column dates must rise");
      return std::nullopt;
    }
  }
  model.years = numbers;
  if (has_span && (stated_first != model.years.front() || stated_last != model.years.back())) {
    error = at_line(header_line, "the header's span does not match the column dates");
    return std::nullopt;
  }

  const std::size_t slots = harmonic_slot(model.max_degree, model.max_degree) + 1;
  model.g.assign(slots * static_cast<std::size_t>(columns), 0.0);
  model.h.assign(slots * static_cast<std::size_t>(columns), 0.0);
  std::vector<bool> seen(2 * slots, false);
  int expected_rows = 0;
  for (int n = model.min_degree; n <= model.max_degree; ++n) expected_rows += 2 * n + 1;

  for (int row = 0; row < expected_rows; ++row) {
    if (!next_data_line()) {
      error = "the coefficients end after " + std::to_string(row) + " of " + std::to_string(expected_rows) + " rows";
      return std::nullopt;
    }
    if (!read_numbers(line, numbers) || numbers.size() != static_cast<std::size_t>(columns) + 2) {
      error = at_line(lines.number, "expected n, m and " + std::to_string(columns) + " numbers");
      return std::nullopt;
    }
    if (!whole(numbers[0]) || !whole(numbers[1])) {
      error = at_line(lines.number, "n and m must be whole");
      return std::nullopt;
    }
    const int n = static_cast<int>(numbers[0]);
    const int m = static_cast<int>(numbers[1]);
    if (n < model.min_degree || n > model.max_degree || m > n || -m > n) {
      error = at_line(lines.number, "n " + std::to_string(n) + ", m " + std::to_string(m) + " is outside the model");
      return std::nullopt;
    }
    const std::size_t slot = harmonic_slot(n, m >= 0 ? m : -m);
    const std::size_t seen_at = slot + (m >= 0 ? 0 : slots);
    if (seen[seen_at]) {
      error = at_line(lines.number, coefficient_name(n, m) + " is given twice");
      return std::nullopt;
    }
    seen[seen_at] = true;
    std::vector<double>& target = m >= 0 ? model.g : model.h;
    for (int c = 0; c < columns; ++c) target[static_cast<std::size_t>(c) * slots + slot] = numbers[2 + c];
  }
  if (next_data_line()) {
    error = at_line(lines.number, "more rows than the header's degrees hold");
    return std::nullopt;
  }

  model.column_degree.assign(static_cast<std::size_t>(columns), 0);
  for (int c = 0; c < columns; ++c) {
    for (int n = model.min_degree; n <= model.max_degree; ++n) {
      for (int m = 0; m <= n; ++m) {
        const std::size_t at = static_cast<std::size_t>(c) * slots + harmonic_slot(n, m);
        if (model.g[at] != 0.0 || model.h[at] != 0.0) model.column_degree[static_cast<std::size_t>(c)] = n;
      }
    }
  }
  if (!named) model.name = "SHC model";
  error.clear();
  return model;
}

double model_first_year(const FieldModel& model) { return model.years.empty() ? 0.0 : model.years.front(); }
double model_last_year(const FieldModel& model) { return model.years.empty() ? 0.0 : model.years.back(); }
const char* model_name(const FieldModel& model) { return model.name.c_str(); }

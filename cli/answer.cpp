/*
 * Writes an Answer, which is a list of fields and a table of rows, as text for a person, as csv or
 * as json. answer_in picks the writer for the format that output_format read from the options. Csv
 * and json are made from a cell's value, while the text prefers the cell's own shown text. A
 * column with an empty heading is left out of the text and one with an empty key out of csv and
 * json, so one Answer can serve all three. Cells belong to columns by their index in the row.
 */
#include "cli/answer.h"

#include <algorithm>
#include <cmath>

#include "cli/output.h"
#include "text/shown_text.h"

namespace {

// The order must be that of `formats` in output_format, which is indexed by the position of the
// chosen word.
constexpr std::string_view format_words[] = {"text", "csv", "json"};

// Used to decide which text columns are set to the right; a null is not a number, but does not
// stop other rows from making the column numeric.
bool is_number(const AnswerValue& value) {
  return value.kind == AnswerValue::Kind::number || value.kind == AnswerValue::Kind::whole;
}

std::string whole_text(double value) { return fixed(value, 0); }

// The separator goes in only once there is some text, so empty strings at the front leave no stray
// comma: "", "a", "b" gives "a, b".
std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
  return out;
}

// The value as csv and json write it, json's strings aside.
std::string data_text(const AnswerColumn& column, const AnswerValue& value) {
  // A null falls through to value.text, which null_value leaves empty, so csv gets an empty field.
  // Units are not added here, which keeps the numbers bare for other programs.
  switch (value.kind) {
    case AnswerValue::Kind::number:
      return fixed(value.number, column.decimals);
    case AnswerValue::Kind::whole:
      return whole_text(value.number);
    case AnswerValue::Kind::truth:
      return value.truth ? "true" : "false";
    case AnswerValue::Kind::texts:
      return joined(value.texts);
    case AnswerValue::Kind::none:
    case AnswerValue::Kind::text:
      break;
  }
  return value.text;
}

// A shown text that is not empty replaces the value, its decimals and its unit altogether.
std::string person_text(const AnswerColumn& column, const AnswerCell& cell) {
  if (!cell.shown.empty()) return cell.shown;
  const AnswerValue& value = cell.value;
  switch (value.kind) {
    case AnswerValue::Kind::number: {
      // A negative text_decimals means the same decimals as in csv and json. With decimals 4 and
      // text_decimals 2, 41.23464 is 41.2346 there and 41.23 here.
      std::string text = fixed(value.number, column.text_decimals >= 0 ? column.text_decimals : column.decimals);
      text += column.unit;
      return text;
    }
    case AnswerValue::Kind::whole: {
      std::string text = whole_text(value.number);
      text += column.unit;
      return text;
    }
    case AnswerValue::Kind::truth:
      return std::string(value.truth ? column.yes : column.no);
    case AnswerValue::Kind::texts:
      return joined(value.texts);
    case AnswerValue::Kind::none:
    case AnswerValue::Kind::text:
      break;
  }
  return value.text;
}

void json_value(JsonWriter& json, std::string_view key, const AnswerColumn& column, const AnswerValue& value) {
  switch (value.kind) {
    case AnswerValue::Kind::number:
      json.number(key, value.number, column.decimals);
      return;
    case AnswerValue::Kind::whole:
      // JSON has no notation for infinity or NaN, so such a value is written as null.
      json.raw(key, std::isfinite(value.number) ? whole_text(value.number) : "null");
      return;
    case AnswerValue::Kind::truth:
      json.boolean(key, value.truth);
      return;
    case AnswerValue::Kind::text:
      json.string(key, value.text);
      return;
    case AnswerValue::Kind::none:
      json.raw(key, "null");
      return;
    case AnswerValue::Kind::texts:
      json.begin_list(key);
      // The entries of a list have no names, hence the empty optional for the key.
      for (const std::string& text : value.texts) json.string(std::nullopt, text);
      json.end_list();
      return;
  }
}

// The part before the first dot names the nested object: "daily_range.elevation_min" gives
// "daily_range". A key without a dot gives an empty text, which callers take as "not nested".
std::string_view outer_key(std::string_view key) {
  const std::size_t dot = key.find('.');
  return dot == std::string_view::npos ? std::string_view() : key.substr(0, dot);
}

// The counterpart of outer_key: "daily_range.elevation_min" gives "elevation_min", and a key
// without a dot is returned whole.
std::string_view inner_key(std::string_view key) {
  const std::size_t dot = key.find('.');
  return dot == std::string_view::npos ? key : key.substr(dot + 1);
}

// Writes each row as an object into the list that the caller has opened and will close. Columns
// with the same prefix must be adjacent; if they were apart, the object's name would be written
// twice.
void json_rows(JsonWriter& json, const Answer& answer) {
  // Each column's object and name, found once for all the rows.
  std::vector<std::string_view> outers, inners;
  for (const AnswerColumn& column : answer.columns) {
    outers.push_back(outer_key(column.key));
    inners.push_back(inner_key(column.key));
  }
  for (const auto& row : answer.rows) {
    json.begin_object();
    // A row shorter than the columns simply ends early, and its missing keys are left out.
    const std::size_t count = std::min(answer.columns.size(), row.size());
    // The loop has no step of its own because a group takes several columns at once; each path
    // through the body moves c on.
    for (std::size_t c = 0; c < count;) {
      const AnswerColumn& column = answer.columns[c];
      const std::string_view outer = outers[c];
      if (column.key.empty() || outer.empty()) {
        if (!column.key.empty()) json_value(json, column.key, column, row[c].value);
        ++c;
        continue;
      }
      // The columns of one object, together; null when none of them has a value.
      std::size_t end = c;
      bool any = false;
      for (; end < count && outers[end] == outer; ++end) {
        any = any || row[end].value.kind != AnswerValue::Kind::none;
      }
      // A group with no values becomes one null and not an object full of nulls, as with
      // daily_range for a satellite that is not inclined.
      if (!any) {
        json.raw(outer, "null");
      } else {
        json.begin_object(outer);
        for (; c < end; ++c) json_value(json, inners[c], answer.columns[c], row[c].value);
        json.end_object();
      }
      // Needed for the null case, where c still stands at the start of the group and the loop
      // would not advance.
      c = end;
    }
    json.end_object();
  }
}

}  // namespace

AnswerValue number_value(double value) { return {.kind = AnswerValue::Kind::number, .number = value}; }
// The number is held as a double, which is exact for whole numbers up to 2 to the power of 53.
AnswerValue whole_value(long long value) { return {.kind = AnswerValue::Kind::whole, .number = double(value)}; }
AnswerValue text_value(std::string text) { return {.kind = AnswerValue::Kind::text, .text = std::move(text)}; }
AnswerValue truth_value(bool value) { return {.kind = AnswerValue::Kind::truth, .truth = value}; }
AnswerValue null_value() { return {.kind = AnswerValue::Kind::none}; }
AnswerValue texts_value(std::vector<std::string> texts) {
  return {.kind = AnswerValue::Kind::texts, .texts = std::move(texts)};
}

const OptionSpec format_option{
    .name = "format",
    .kind = ValueKind::choice,
    .choices = format_words,
    .fallback = "text",
    .help = "text: for a person; csv: a header row and a row an item; json: one document",
};

OutputFormat output_format(const ParsedOptions& parsed) {
  constexpr OutputFormat formats[] = {OutputFormat::text, OutputFormat::csv, OutputFormat::json};
  return formats[choice_option(parsed, format_option)];
}

// Writes the fields as label and value, then one table for each text_table number in use, the
// first being 0.
std::string answer_text(const Answer& answer) {
  std::size_t width = 0;
  for (const AnswerField& field : answer.fields) width = std::max(width, field.column.heading.size());
  // Without a fixed label_width the values line up two places after the longest heading: with
  // "Declination" (11) the width is 13, so "Site" gets nine blanks. A label too long for a fixed
  // width still gets one blank.
  width = answer.label_width > 0 ? std::size_t(answer.label_width) : width + 2;
  std::string out;
  for (const AnswerField& field : answer.fields) {
    const std::string_view label = field.column.heading;
    if (label.empty()) continue;
    out += label;
    out.append(width > label.size() ? width - label.size() : 1, ' ');
    out += shown_text(person_text(field.column, field.cell));
    out += '\n';
  }
  if (answer.columns.empty()) return out;
  // The blank line before the first table is left out when no field was written above it.
  const std::string gap = out.empty() ? "" : "\n";
  // With no rows the note stands in place of the table; without a note, the table is written with
  // its headings alone.
  if (answer.rows.empty() && !answer.empty_note.empty()) return out + gap + shown_text(answer.empty_note) + "\n";
  int tables = 0;
  for (const AnswerColumn& column : answer.columns) tables = std::max(tables, column.text_table + 1);
  for (int shown = 0; shown < tables; ++shown) {
    TextTable table;
    std::vector<std::size_t> shown_columns;
    for (std::size_t c = 0; c < answer.columns.size(); ++c) {
      if (answer.columns[c].heading.empty() || answer.columns[c].text_table != shown) continue;
      shown_columns.push_back(c);
      table.headings.emplace_back(answer.columns[c].heading);
      // One number in any row sets the whole column to the right, so a column stays aligned when
      // some of its cells are null.
      const bool numbers = std::any_of(answer.rows.begin(), answer.rows.end(),
                                       [&](const auto& row) { return c < row.size() && is_number(row[c].value); });
      table.right_aligned.push_back(numbers);
    }
    for (const auto& row : answer.rows) {
      const bool empty = std::all_of(shown_columns.begin(), shown_columns.end(), [&](std::size_t c) {
        return c >= row.size() || row[c].value.kind == AnswerValue::Kind::none;
      });
      // Only the later tables drop rows without values; the first keeps each row, so no item
      // disappears from the text.
      if (shown > 0 && empty) continue;
      table.rows.emplace_back();
      for (const std::size_t c : shown_columns) table.rows.back().push_back(person_text(answer.columns[c], row[c]));
    }
    // A later table left without rows is skipped together with its title and note.
    if (shown > 0 && table.rows.empty()) continue;
    const bool titled = std::size_t(shown) < answer.table_titles.size() && !answer.table_titles[shown].empty();
    out +=
        (shown == 0 ? gap : "\n") + (titled ? shown_text(answer.table_titles[shown]) + "\n" : "") + table_text(table);
    if (std::size_t(shown) < answer.table_notes.size() && !answer.table_notes[shown].empty()) {
      out += shown_text(answer.table_notes[shown]) + "\n";
    }
  }
  return out;
}

std::string answer_csv(const Answer& answer) {
  std::vector<std::string> heading, line;
  std::string out;
  // An answer with no columns becomes one header row and one row of its fields. Once there are
  // columns, the fields are left out, since they would not fit under the table's header.
  if (answer.columns.empty()) {
    for (const AnswerField& field : answer.fields) {
      if (field.column.key.empty()) continue;
      heading.emplace_back(field.column.key);
      line.push_back(data_text(field.column, field.cell.value));
    }
    return csv_row(heading) + csv_row(line);
  }
  for (const AnswerColumn& column : answer.columns) {
    // Csv has no nesting, so a column's prefix is dropped and "daily_range.azimuth_min" is headed
    // "azimuth_min". The names after the dot must therefore differ between columns.
    if (!column.key.empty()) heading.emplace_back(inner_key(column.key));
  }
  out = csv_row(heading);
  for (const auto& row : answer.rows) {
    line.clear();
    for (std::size_t c = 0; c < answer.columns.size() && c < row.size(); ++c) {
      // The same test on the key as for the header, so that both skip the same columns and stay
      // aligned.
      if (!answer.columns[c].key.empty()) line.push_back(data_text(answer.columns[c], row[c].value));
    }
    out += csv_row(line);
  }
  return out;
}

std::string answer_json(const Answer& answer) {
  JsonWriter json;
  // About what a cell takes, name and indent included, so the document grows once.
  json.reserve(256 + 32 * answer.fields.size() + 48 * answer.rows.size() * answer.columns.size());
  // Whether any field has a key decides the document's shape: an object with the rows under
  // rows_key, or, with none, a bare list of rows.
  bool object = false;
  for (const AnswerField& field : answer.fields) object = object || !field.column.key.empty();
  if (!object) {
    json.begin_list();
    json_rows(json, answer);
    json.end_list();
    return std::move(json).text();
  }
  json.begin_object();
  std::string_view open;  // the object a dotted key has open
  for (const AnswerField& field : answer.fields) {
    const std::string_view key = field.column.key;
    if (key.empty()) continue;
    const std::size_t dot = key.find('.');
    const std::string_view outer = dot == std::string_view::npos ? std::string_view() : key.substr(0, dot);
    // A change of prefix closes the object that is open and opens the next. Going from
    // "site.height_m" to "date" closes site and opens nothing, as date has no prefix.
    if (outer != open) {
      if (!open.empty()) json.end_object();
      if (!outer.empty()) json.begin_object(outer);
      open = outer;
    }
    json_value(json, dot == std::string_view::npos ? key : key.substr(dot + 1), field.column, field.cell.value);
  }
  // The last field may have been a nested one; its object must be closed before the rows, or their
  // list would land inside it.
  if (!open.empty()) json.end_object();
  if (!answer.columns.empty()) {
    json.begin_list(answer.rows_key);
    json_rows(json, answer);
    json.end_list();
  }
  json.end_object();
  return std::move(json).text();
}

// Text is also what follows after the switch, so a value outside the named formats would be
// written as text.
std::string answer_in(const Answer& answer, OutputFormat format) {
  switch (format) {
    case OutputFormat::csv:
      return answer_csv(answer);
    case OutputFormat::json:
      return answer_json(answer);
    case OutputFormat::text:
      break;
  }
  return answer_text(answer);
}

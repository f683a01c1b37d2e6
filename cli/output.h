#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pieces the answer writers (answer.h) are made of.

// A number with a fixed count of decimals, as printf's "%.*f" writes it;
// never "-0.00" (append_fixed, text/fixed_decimals.h).
std::string fixed(double value, int decimals);

// A json string literal appended to out, quotes included: controls escaped,
// and a byte that is not UTF-8 written as U+FFFD, so the document is always
// valid UTF-8.
void append_json_string(std::string& out, std::string_view text);
// One csv field, quoted when it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text);
std::string csv_row(const std::vector<std::string>& fields);

// A table of text cells for a person: columns padded to their widest cell
// (counted in characters, not bytes), right-aligned ones for numbers, and
// every control character escaped (shown_text.h).
struct TextTable {
  std::vector<std::string> headings;
  std::vector<bool> right_aligned;  // per column
  std::vector<std::vector<std::string>> rows;
};
std::string table_text(const TextTable& table);

// A small json writer that keeps commas and nesting right.
class JsonWriter {
 public:
  JsonWriter& begin_object(std::optional<std::string_view> key = std::nullopt);
  JsonWriter& end_object();
  JsonWriter& begin_list(std::optional<std::string_view> key = std::nullopt);
  JsonWriter& end_list();
  // value is written as it is: a number, true, false or null.
  JsonWriter& raw(std::optional<std::string_view> key, std::string_view value);
  JsonWriter& string(std::optional<std::string_view> key, std::string_view value);
  JsonWriter& number(std::optional<std::string_view> key, double value, int decimals);
  JsonWriter& boolean(std::optional<std::string_view> key, bool value);
  // Room for a document of about that many bytes.
  void reserve(std::size_t bytes) { out_.reserve(bytes); }
  // The document, with a line break at its end; the second takes it.
  std::string text() const& { return out_ + "\n"; }
  std::string text() && {
    out_ += '\n';
    return std::move(out_);
  }

 private:
  void item(std::optional<std::string_view> key);
  void open(std::optional<std::string_view> key, char bracket);
  void close(char bracket);
  std::string out_;
  int depth_ = 0;      // the levels open
  bool empty_ = true;  // nothing written yet in the innermost one
};

/*
 * Builds the text of answers: numbers with fixed decimals, csv rows, aligned tables and indented
 * json. JsonWriter appends straight to its output as calls arrive; each value or opening bracket
 * first passes through item, which writes the comma, line break, indent and key that belong before
 * it. Its state is the depth and one flag telling whether the current level is still empty. Begin
 * and end calls must pair up, and keys belong in objects and not in lists, as the writer checks
 * neither.
 */
#include "cli/output.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "text/fixed_decimals.h"
#include "text/shown_text.h"

std::string fixed(double value, int decimals) {
  std::string text;
  append_fixed(text, value, decimals);
  return text;
}

namespace {

// Printable ASCII but the quote and the backslash: what a json string holds as it is.
constexpr std::array<bool, 256> plain_json_bytes = [] {
  std::array<bool, 256> plain{};
  // Bytes from 0x80 up stay false, so text beyond ASCII takes the slower path, which checks its
  // UTF-8.
  for (int c = 0x20; c < 0x7F; ++c) plain[std::size_t(c)] = c != '"' && c != '\\';
  return plain;
}();

bool is_plain_json(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return plain_json_bytes[static_cast<unsigned char>(c)]; });
}

// The document is made of many short pieces: a name or a value this long
// that is plain goes in one piece with its quotes, and with the comma, line
// break and indent of an item (up to 16 levels) before a name.
constexpr std::size_t short_piece = 64;
// Copying from index 0 gives the comma, and from index 1 leaves it out for the first item of a
// level.
constexpr std::string_view item_breaks = ",\n                                ";

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  if (text.size() <= short_piece && is_plain_json(text)) {
    // Room for the longest short text and its two quotes. A raised short_piece enlarges this and
    // the buffer in item together.
    char piece[short_piece + 2];
    piece[0] = '"';
    text.copy(piece + 1, text.size());
    piece[text.size() + 1] = '"';
    out.append(piece, text.size() + 2);
    return;
  }
  constexpr char digits[] = "0123456789abcdef";
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    // The plain bytes go as they are, a run at a time.
    std::size_t plain = at;
    while (plain < text.size() && plain_json_bytes[static_cast<unsigned char>(text[plain])]) ++plain;
    // Appends nothing when two bytes in a row need care.
    out.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = utf8_length_at(text, at);
    // Length 0 marks a byte that begins no valid character. It becomes the replacement character
    // and only that byte is skipped, so reading picks up at the very next one.
    if (length == 0) {
      out += "\\ufffd";
      ++at;
      continue;
    }
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += char(byte);
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F ||
               (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)) {
      // C0, DEL and C1 as \u escapes: valid json either way, and safe on a terminal.
      const unsigned code = length == 1 ? byte : static_cast<unsigned char>(text[at + 1]);
      out += "\\u00";
      out += digits[code >> 4];
      out += digits[code & 0x0F];
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  out += '"';
}

std::string csv_field(std::string_view text) {
  // Only a field with a comma, quote or line break is quoted, with its inner quotes doubled: a"b
  // becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csv_row(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += csv_field(fields[i]);
  }
  return row + "\n";
}

namespace {

// Characters of UTF-8 text: every byte that does not continue a character.
std::size_t width_of(std::string_view text) {
  std::size_t width = 0;
  // Continuation bytes have the top bits 10, so the two bytes of an accented letter, C3 A9, count
  // as one.
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

}  // namespace

std::string table_text(const TextTable& raw) {
  // The cells are converted before they are measured, because shown_text may change their length
  // and the padding must fit what is printed. The headings set the number of columns: surplus
  // cells are dropped and missing ones left blank.
  TextTable table{.headings = {}, .right_aligned = raw.right_aligned, .rows = {}};
  for (const std::string& heading : raw.headings) table.headings.push_back(shown_text(heading));
  for (const auto& row : raw.rows) {
    table.rows.emplace_back();
    for (const std::string& cell : row) table.rows.back().push_back(shown_text(cell));
  }
  std::vector<std::size_t> widths(table.headings.size());
  for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = width_of(table.headings[c]);
  for (const auto& row : table.rows) {
    for (std::size_t c = 0; c < widths.size() && c < row.size(); ++c) widths[c] = std::max(widths[c], width_of(row[c]));
  }
  std::string out;
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const std::string& cell = c < cells.size() ? cells[c] : std::string();
      // The subtraction cannot go below zero, as each width is the largest over these same cells.
      const std::string pad(widths[c] - width_of(cell), ' ');
      if (c > 0) text += "  ";
      text += c < table.right_aligned.size() && table.right_aligned[c] ? pad + cell : cell + pad;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  };
  line(table.headings);
  for (const auto& row : table.rows) line(row);
  return out;
}

void JsonWriter::item(std::optional<std::string_view> key) {
  // The 4 is for the key's opening quote and the closing quote, colon and blank after it.
  char piece[item_breaks.size() + short_piece + 4];
  std::size_t size = 0, indent = 0;
  if (depth_ > 0) {
    const std::size_t from = empty_ ? 1 : 0;
    indent = 2 * std::size_t(depth_);
    const std::size_t fits = std::min(indent, item_breaks.size() - 2);
    // At depth 1 the first item copies 3 characters, a line break and two blanks; the next one
    // copies 4, with the comma. At depth 17 the indent is 34, of which 32 fit and 2 are appended
    // separately.
    size = item_breaks.copy(piece, 2 - from + fits, from);
    indent -= fits;
    empty_ = false;
  }
  // The key may join the piece only when no indent is left over, or the missing blanks would land
  // after it.
  if (indent == 0 && key && key->size() <= short_piece && is_plain_json(*key)) {
    piece[size++] = '"';
    size += key->copy(piece + size, key->size());
    size += std::string_view("\": ").copy(piece + size, 3);
    out_.append(piece, size);
    return;
  }
  out_.append(piece, size);
  out_.append(indent, ' ');
  if (key) {
    append_json_string(out_, *key);
    out_ += ": ";
  }
}

void JsonWriter::open(std::optional<std::string_view> key, char bracket) {
  // Comes before the depth changes, because the bracket is itself an item of the level around it.
  item(key);
  out_ += bracket;
  ++depth_;
  empty_ = true;
}

void JsonWriter::close(char bracket) {
  const bool empty = empty_;
  // Lowered before the indent is written, so the closing bracket lines up with the line that
  // opened the level. An empty level stays on one line, as [] or {}.
  --depth_;
  empty_ = false;  // the level closed is the one it was opened in
  if (!empty) {
    out_ += '\n';
    out_.append(2 * std::size_t(depth_), ' ');
  }
  out_ += bracket;
}

JsonWriter& JsonWriter::begin_object(std::optional<std::string_view> key) {
  open(key, '{');
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  close('}');
  return *this;
}

JsonWriter& JsonWriter::begin_list(std::optional<std::string_view> key) {
  open(key, '[');
  return *this;
}

JsonWriter& JsonWriter::end_list() {
  close(']');
  return *this;
}

JsonWriter& JsonWriter::raw(std::optional<std::string_view> key, std::string_view value) {
  item(key);
  // The value goes out unescaped, so it must already be valid json.
  out_ += value;
  return *this;
}

JsonWriter& JsonWriter::string(std::optional<std::string_view> key, std::string_view value) {
  item(key);
  append_json_string(out_, value);
  return *this;
}

JsonWriter& JsonWriter::number(std::optional<std::string_view> key, double value, int decimals) {
  item(key);
  // Json has no notation for NaN or infinity, so these become null.
  if (std::isfinite(value)) {
    append_fixed(out_, value, decimals);
  } else {
    out_ += "null";
  }
  return *this;
}

JsonWriter& JsonWriter::boolean(std::optional<std::string_view> key, bool value) {
  return raw(key, value ? "true" : "false");
}

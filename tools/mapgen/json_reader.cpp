/*
 * Parses a complete JSON text into a tree of JsonValue by recursive descent. One Reader holds the
 * text and a position that all the reading functions move forward as they consume characters.
 * read_value picks a branch from the first character and calls itself for members and items. A
 * failed read may leave the position and the output half changed, so the failure is passed
 * straight up and read_json drops the tree.
 */
#include "tools/mapgen/json_reader.h"

#include <charconv>

namespace {

// The outermost value has depth 0 and the test is depth > max_depth, so 65 nested levels are read
// and a 66th fails.
constexpr int max_depth = 64;

struct Reader {
  std::string_view text;
  std::size_t at = 0;

  void skip_blanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
  }
  bool take(char c) {
    skip_blanks();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Unlike take, this skips no blanks, and substr throws if at is past the end; read_value has
  // dealt with both before it calls.
  bool take_word(std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }
};

bool read_value(Reader& reader, JsonValue& value, int depth);

bool read_string(Reader& reader, std::string& out) {
  if (!reader.take('"')) return false;
  while (reader.at < reader.text.size()) {
    const char c = reader.text[reader.at++];
    if (c == '"') return true;
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (reader.at >= reader.text.size()) return false;
    const char e = reader.text[reader.at++];
    switch (e) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'u':
        // Names only: keep the escape as written rather than decode UTF-16.
        if (reader.text.size() - reader.at < 4) return false;
        out.append("\\u");
        out.append(reader.text.substr(reader.at, 4));
        reader.at += 4;
        break;
      default:
        // Serves the escaped quote, backslash and slash, which stand for themselves.
        out.push_back(e);
        break;
    }
  }
  return false;
}

bool read_number(Reader& reader, double& out) {
  reader.skip_blanks();
  const char* first = reader.text.data() + reader.at;
  const char* last = reader.text.data() + reader.text.size();
  // from_chars stops at the first character that cannot belong to the number: from "12,5" it reads
  // 12 and leaves the comma for the caller. A value too large for a double comes back as an error
  // in ec.
  const auto [ptr, ec] = std::from_chars(first, last, out);
  if (ec != std::errc() || ptr == first) return false;
  reader.at += static_cast<std::size_t>(ptr - first);
  return true;
}

bool read_value(Reader& reader, JsonValue& value, int depth) {
  if (depth > max_depth) return false;
  reader.skip_blanks();
  if (reader.at >= reader.text.size()) return false;
  const char c = reader.text[reader.at];
  if (c == '{') {
    ++reader.at;
    value.kind = JsonValue::Kind::object;
    if (reader.take('}')) return true;
    do {
      std::string name;
      reader.skip_blanks();
      if (!read_string(reader, name) || !reader.take(':')) return false;
      JsonValue member;
      if (!read_value(reader, member, depth + 1)) return false;
      // A repeated name replaces the earlier member, so the last one wins.
      value.members[name] = std::move(member);
    } while (reader.take(','));
    return reader.take('}');
  }
  if (c == '[') {
    ++reader.at;
    value.kind = JsonValue::Kind::array;
    if (reader.take(']')) return true;
    do {
      // The item is built in place; the reference stays valid during the call, which grows only
      // the item's own containers.
      value.items.emplace_back();
      if (!read_value(reader, value.items.back(), depth + 1)) return false;
    } while (reader.take(','));
    return reader.take(']');
  }
  if (c == '"') {
    value.kind = JsonValue::Kind::string;
    return read_string(reader, value.text);
  }
  if (reader.take_word("true")) {
    value.kind = JsonValue::Kind::boolean;
    value.boolean = true;
    return true;
  }
  if (reader.take_word("false")) {
    value.kind = JsonValue::Kind::boolean;
    // Relies on value being fresh, with boolean still false; null below likewise relies on the
    // default kind.
    return true;
  }
  if (reader.take_word("null")) return true;
  value.kind = JsonValue::Kind::number;
  return read_number(reader, value.number);
}

}  // namespace

std::optional<JsonValue> read_json(std::string_view text) {
  Reader reader{text};
  JsonValue value;
  if (!read_value(reader, value, 0)) return std::nullopt;
  reader.skip_blanks();
  // Anything but blanks after the value is an error, so "1 2" is refused.
  if (reader.at != text.size()) return std::nullopt;
  return value;
}

// The pointer leads into the object's own map, so it must not outlive the object.
const JsonValue* json_member(const JsonValue& object, const std::string& name) {
  if (object.kind != JsonValue::Kind::object) return nullptr;
  const auto found = object.members.find(name);
  return found == object.members.end() ? nullptr : &found->second;
}

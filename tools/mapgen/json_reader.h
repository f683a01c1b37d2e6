#pragma once

// Just enough JSON to read a TopoJSON file: objects, arrays, numbers, strings,
// true, false and null. Depth is limited so that hostile input cannot exhaust
// the stack.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool boolean = false;
  double number = 0.0;
  std::string text;                          // string
  std::vector<JsonValue> items;              // array
  std::map<std::string, JsonValue> members;  // object
};

std::optional<JsonValue> read_json(std::string_view text);

// The member `name` of an object, or nullptr.
const JsonValue* json_member(const JsonValue& object, const std::string& name);

/*
 * Splits a command line into options and operands, then converts the values on request.
 * parse_options finds the table row for each option word and stores the row's address with the raw
 * text, checking only that a value is present or absent as the row's kind demands. The readers
 * below look a value up by that address and then parse it and test its range or choices. A reader
 * must therefore be given the same row object that stands in the table, as an equal copy finds
 * nothing. Errors leave as UsageError.
 */
#include "cli/options.h"

#include <charconv>
#include <cmath>

#include "console/text.h"
#include "text/number_grammar.h"
#include "text/shown_text.h"

namespace {

// The row a long option's name stands for: the whole name, or the one name it begins.
const OptionSpec& long_option(std::string_view word, std::string_view name, OptionTable table) {
  // Whole names are tried before prefixes, so with rows "lat" and "latitude" the word --lat is not
  // ambiguous. A hidden option can be reached only here, by its full name.
  for (const OptionSpec* option : table) {
    if (option->name == name) return *option;
  }
  std::vector<const OptionSpec*> matches;
  for (const OptionSpec* option : table) {
    // A word such as "--=5" has an empty name, which would otherwise be a prefix of every row.
    if (!option->hidden && !name.empty() && option->name.substr(0, name.size()) == name) matches.push_back(option);
  }
  if (matches.size() == 1) return *matches.front();
  if (matches.empty()) throw UsageError("unknown option '" + echoed(word) + "'");
  std::string names;
  for (const OptionSpec* option : matches) names += (names.empty() ? "--" : ", --") + std::string(option->name);
  throw UsageError("ambiguous option '" + echoed(word) + "' (" + names + ")");
}

const OptionSpec& short_option(char letter, OptionTable table) {
  for (const OptionSpec* option : table) {
    if (option->short_name != '\0' && option->short_name == letter) return *option;
  }
  throw UsageError("unknown option '-" + echoed(std::string_view(&letter, 1)) + "'");
}

std::string option_word(const OptionSpec& option) { return "--" + std::string(option.name); }

std::string words_list(std::span<const std::string_view> words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The last word is joined with " or " and the earlier ones with commas; a single word gets
    // neither.
    if (i > 0) out += i + 1 == words.size() ? " or " : ", ";
    out += words[i];
  }
  return out;
}

}  // namespace

ParsedOptions parse_options(std::span<char* const> args, OptionTable table) {
  ParsedOptions parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (word == "--") {
      // Moves the outer loop's own index to the end, so that words after "--" are operands even
      // when they begin with a dash.
      for (++i; i < args.size(); ++i) parsed.operands.emplace_back(args[i]);
      break;
    }
    // An empty word and a lone "-" are operands. A negative number standing alone, such as -100,
    // is read as short options instead and needs "--" before it.
    if (word.size() < 2 || word.front() != '-') {
      parsed.operands.emplace_back(word);
      continue;
    }
    if (word.substr(0, 2) == "--") {
      const std::size_t equals = word.find('=');
      // For "--lat=40.5" the sign is at 5, so three characters from 2 give "lat". Without a sign
      // the count is npos, which takes the rest of the word.
      const std::string_view name = word.substr(2, equals == std::string_view::npos ? word.npos : equals - 2);
      const OptionSpec& option = long_option(word.substr(0, equals), name, table);
      if (option.kind == ValueKind::flag) {
        if (equals != std::string_view::npos) throw UsageError("option '" + option_word(option) + "' takes no value");
        parsed.given.emplace_back(&option, "");
      } else if (equals != std::string_view::npos) {
        // "--name=" records an empty value, which still counts as given.
        parsed.given.emplace_back(&option, std::string(word.substr(equals + 1)));
      } else if (i + 1 < args.size()) {
        // The next word is taken whatever it begins with. That lets "--lon -100" work, and it also
        // means an option typed right after one that lacks its value becomes that value.
        parsed.given.emplace_back(&option, args[++i]);
      } else {
        throw UsageError("option '" + option_word(option) + "' needs a value");
      }
      continue;
    }
    // Short options, one letter each; a value is the rest of the word or the next word.
    for (std::size_t at = 1; at < word.size(); ++at) {
      const OptionSpec& option = short_option(word[at], table);
      // A flag lets the next letter of the same word be an option too; the first option that takes
      // a value ends the word.
      if (option.kind == ValueKind::flag) {
        parsed.given.emplace_back(&option, "");
        continue;
      }
      if (at + 1 < word.size()) {
        parsed.given.emplace_back(&option, std::string(word.substr(at + 1)));
      } else if (i + 1 < args.size()) {
        parsed.given.emplace_back(&option, args[++i]);
      } else {
        throw UsageError("option '-" + std::string(1, word[at]) + "' needs a value");
      }
      break;
    }
  }
  return parsed;
}

const std::string* option_text(const ParsedOptions& parsed, const OptionSpec& option) {
  // Searched from the end, so a repeated option's last value wins. The pointer returned refers
  // into parsed and is good only while parsed lives unchanged.
  for (auto it = parsed.given.rbegin(); it != parsed.given.rend(); ++it) {
    if (it->first == &option) return &it->second;
  }
  return nullptr;
}

bool has_option(const ParsedOptions& parsed, const OptionSpec& option) {
  return option_text(parsed, option) != nullptr;
}

const std::string& required_text(const ParsedOptions& parsed, const OptionSpec& option) {
  const std::string* text = option_text(parsed, option);
  if (text == nullptr) throw UsageError("missing option " + option_word(option));
  return *text;
}

namespace {

// The value given, else the default; nullptr when neither is there.
std::string_view given_or_default(const ParsedOptions& parsed, const OptionSpec& option, bool& present) {
  const std::string* text = option_text(parsed, option);
  // An option typed with an empty value is present, so its text is checked and not replaced by the
  // default. The view returned refers into parsed or the row.
  present = text != nullptr || !option.fallback.empty();
  return text != nullptr ? std::string_view(*text) : option.fallback;
}

bool in_range(const OptionSpec& option, double value) {
  // Both ends belong to the range, and equal ends switch the test off.
  return option.low == option.high || (value >= option.low && value <= option.high);
}

}  // namespace

double number_option(const ParsedOptions& parsed, const OptionSpec& option) {
  bool present = false;
  const std::string_view text = given_or_default(parsed, option, present);
  if (!present) throw UsageError("missing option " + option_word(option));
  // A default is parsed and range-checked just like typed text, so a row whose fallback does not
  // fit its own range fails with a usage message.
  const std::optional<double> value = parse_signed_decimal(text);
  if (!value || !in_range(option, *value)) throw UsageError(bad_value(option, text));
  return *value;
}

int whole_option(const ParsedOptions& parsed, const OptionSpec& option) {
  bool present = false;
  const std::string_view text = given_or_default(parsed, option, present);
  if (!present) throw UsageError("missing option " + option_word(option));
  const std::optional<int> value = parse_whole_number(text);
  if (!value || !in_range(option, *value)) throw UsageError(bad_value(option, text));
  return *value;
}

std::size_t choice_option(const ParsedOptions& parsed, const OptionSpec& option) {
  bool present = false;
  const std::string_view text = given_or_default(parsed, option, present);
  if (!present) throw UsageError("missing option " + option_word(option));
  // The caller gets a position, not a word, so reordering a row's choices changes what its callers
  // receive.
  for (std::size_t i = 0; i < option.choices.size(); ++i) {
    if (same_ignoring_case(option.choices[i], text)) return i;
  }
  throw UsageError(bad_value(option, text));
}

void no_operands(const ParsedOptions& parsed) {
  if (!parsed.operands.empty()) throw UsageError("unexpected argument '" + echoed(parsed.operands.front()) + "'");
}

std::string shortest_text(double value) {
  char text[64];
  // With no format given, to_chars picks the shorter of plain and scientific notation, and plain
  // on a tie: 20000 gives "20000" but 100000 gives "1e+05".
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string();
}

std::string expected_text(const OptionSpec& option) {
  // The row's own wording comes first, then the choices, then unit and range. A row with none of
  // these yields an empty text and a message ending in "()", so give such a row an expected text.
  if (!option.expected.empty()) return std::string(option.expected);
  if (option.kind == ValueKind::choice) return words_list(option.choices);
  std::string range;
  if (option.low != option.high) range = shortest_text(option.low) + " to " + shortest_text(option.high);
  if (option.unit.empty()) return range;
  return range.empty() ? std::string(option.unit) : std::string(option.unit) + ", " + range;
}

std::string bad_value(const OptionSpec& option, std::string_view value, std::string_view expected) {
  return "bad value for " + option_word(option) + ": '" + echoed(value) + "' (" + std::string(expected) + ")";
}

std::string bad_value(const OptionSpec& option, std::string_view value) {
  return bad_value(option, value, expected_text(option));
}

#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The options of a command line. Each option is one constant row that says
// everything about it: its names, the kind of value it takes, its range and
// default, and its help. --help, the completion and the checks of the man
// pages are made from these rows, and a command reads a value through its
// row (number_option(parsed, height_option)), so a misspelt option does not
// compile.

enum class ValueKind {
  flag,    // no value
  number,  // a signed decimal (number_grammar.h) from low to high, in unit
  whole,   // a whole number from low to high (a year)
  angle,   // degrees as a latitude or longitude is typed: 40.5N, -100:15
  date,    // YYYY-MM-DD
  choice,  // one of choices, in any case
  file,    // a file's path, or one of choices ("1990")
  text,    // anything else
};

struct OptionSpec {
  std::string_view name = {};  // "lat", typed --lat
  char short_name = '\0';      // 'h', typed -h; '\0' for none
  ValueKind kind = ValueKind::flag;
  std::string_view value_name = {};                // the help's word for the value ("LAT"); choices when empty
  std::span<const std::string_view> choices = {};  // choice: the words; file: words taken beside a path
  double low = 0.0, high = 0.0;                    // number, whole: the range; low == high for none
  std::string_view unit = {};                      // number: the unit's name in messages ("metres")
  std::string_view fallback = {};                  // the default as it would be typed; "" for none
  bool required = false;                           // a command cannot run without it
  std::string_view help = {};                      // one or two sentences; "(default X)" is added
  std::string_view expected = {};                  // what a bad value is told; made from the row when empty
  bool hidden = false;                             // left out of --help and of the completion
};

// A row that differs from a shared one only in its help, made from it so
// that the rest stays the shared row's.
constexpr OptionSpec option_with_help(OptionSpec row, std::string_view help) {
  row.help = help;
  return row;
}

using OptionTable = std::span<const OptionSpec* const>;

struct ParsedOptions {
  std::vector<std::pair<const OptionSpec*, std::string>> given = {};  // in the order typed; "" for a flag
  std::vector<std::string> operands = {};                             // what is not an option, in order
};

// A mistake on the command line; its text names what was wrong, in one line.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// args[0] is the command's own name, not read. Long options as "--lat 40.5"
// or "--lat=40.5", an unambiguous prefix for the whole name ("--dep"), short
// ones as "-h". Throws UsageError for an unknown or ambiguous option, a
// missing value, or a value given to a flag.
ParsedOptions parse_options(std::span<char* const> args, OptionTable table);

// The value last given for the option, or nullptr.
const std::string* option_text(const ParsedOptions& parsed, const OptionSpec& option);
bool has_option(const ParsedOptions& parsed, const OptionSpec& option);
// The value, or UsageError "missing option --NAME".
const std::string& required_text(const ParsedOptions& parsed, const OptionSpec& option);

// A number option: its value, or its default; UsageError when it is missing,
// not a number or out of its range.
double number_option(const ParsedOptions& parsed, const OptionSpec& option);
int whole_option(const ParsedOptions& parsed, const OptionSpec& option);
// A choice: the index of the word given (or of the default) in option.choices.
std::size_t choice_option(const ParsedOptions& parsed, const OptionSpec& option);

// Throws UsageError for the first operand, when the command takes none.
void no_operands(const ParsedOptions& parsed);

// What a bad value is told: the row's expected, or its range and unit
// ("metres, -1000 to 20000"), or its choices ("c, ku or all").
std::string expected_text(const OptionSpec& option);
// "bad value for --lat: '95' (degrees north ...)", the value cut and escaped.
std::string bad_value(const OptionSpec& option, std::string_view value, std::string_view expected);
std::string bad_value(const OptionSpec& option, std::string_view value);

// The shortest text that reads back as value: "0.3", "-1000".
std::string shortest_text(double value);

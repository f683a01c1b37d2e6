#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Long options of one command, read with getopt_long. Only long options:
// "--lat 40.5" and "--lat=40.5"; an unambiguous prefix ("--dep") is taken
// for the whole name, and "-h" stands for "--help".

struct OptionSpec {
  const char* name;  // "lat"
  bool takes_value;
};

struct ParsedOptions {
  std::map<std::string, std::string> values;  // name to value; "" for a flag; the last one given wins
  std::vector<std::string> operands;          // what is left that is not an option, in order
  bool has(const std::string& name) const { return values.count(name) != 0; }
};

// A mistake on the command line; its text names what was wrong, in one line.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// args[0] is the command's own name, not read. "--help" is always known.
// Throws UsageError for an unknown or ambiguous option, a missing value, or
// a value given to a flag.
ParsedOptions parse_options(std::span<char* const> args, std::span<const OptionSpec> options);

// The shape of a message about a value: "bad value for --lat: 'abc' (decimal degrees ...)".
std::string bad_value(const std::string& option, const std::string& value, const std::string& expected);

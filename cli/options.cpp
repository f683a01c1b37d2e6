#include "cli/options.h"

#include <getopt.h>

namespace {

constexpr int first_option_code = 256;

std::string option_word(const char* argument) {
  std::string word(argument);
  const std::size_t equals = word.find('=');
  return equals == std::string::npos ? word : word.substr(0, equals);
}

// Why getopt_long refused argument: unknown, or a prefix of more than one name.
std::string refused_option(const std::string& word, std::span<const option> table) {
  if (word.rfind("--", 0) == 0 && word.size() > 2) {
    const std::string prefix = word.substr(2);
    std::string matches;
    int count = 0;
    for (const option& o : table) {
      if (o.name == nullptr) break;
      if (std::string(o.name).rfind(prefix, 0) == 0) {
        matches += std::string(count == 0 ? "" : ", ") + "--" + o.name;
        ++count;
      }
    }
    if (count > 1) return "ambiguous option '" + word + "' (" + matches + ")";
  }
  return "unknown option '" + word + "'";
}

}  // namespace

ParsedOptions parse_options(std::span<char* const> args, std::span<const OptionSpec> options) {
  std::vector<option> table;
  table.push_back({"help", no_argument, nullptr, first_option_code});
  for (std::size_t i = 0; i < options.size(); ++i) {
    table.push_back({options[i].name, options[i].takes_value ? required_argument : no_argument, nullptr,
                     first_option_code + 1 + int(i)});
  }
  table.push_back({nullptr, 0, nullptr, 0});
  auto name_of = [&](int code) { return std::string(table[std::size_t(code - first_option_code)].name); };

  // getopt_long reorders its vector: give it a copy.
  std::vector<char*> argv(args.begin(), args.end());
  argv.push_back(nullptr);
  const int argc = int(args.size());
  ParsedOptions parsed;
  opterr = 0;
  optind = 0;  // a fresh scan, also after an earlier one in the same process
  for (;;) {
    const int code = getopt_long(argc, argv.data(), ":h", table.data(), nullptr);
    if (code == -1) break;
    if (code == 'h') {
      parsed.values["help"] = "";
    } else if (code == ':') {
      const std::string word =
          optopt >= first_option_code ? "--" + name_of(optopt) : "-" + std::string(1, char(optopt));
      throw UsageError("option '" + word + "' needs a value");
    } else if (code == '?') {
      const char* argument = argv[std::size_t(optind - 1)];
      if (optopt >= first_option_code) throw UsageError("option '--" + name_of(optopt) + "' takes no value");
      if (optopt != 0) throw UsageError("unknown option '-" + std::string(1, char(optopt)) + "'");
      throw UsageError(refused_option(option_word(argument), table));
    } else {
      parsed.values[name_of(code)] = optarg != nullptr ? optarg : "";
    }
  }
  for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[std::size_t(i)]);
  return parsed;
}

std::string bad_value(const std::string& option, const std::string& value, const std::string& expected) {
  return "bad value for --" + option + ": '" + value + "' (" + expected + ")";
}
